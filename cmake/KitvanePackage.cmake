# The Debian package of what cmake --install puts in place (the install layout above): the window, the
# command line and the templates below /usr/lib/kitvane, linked from /usr/bin; the guide in
# /usr/share/kitvane; the window's menu entry, AppStream metadata and icon, the manual pages, the
# copyright file and the changelog below /usr/share. lintian and appstreamcli find nothing to say of it
# (scripts/package checks).
#   cpack --config <build>/CPackConfig.cmake -G DEB   (scripts/package does it)

# Manual pages and the changelog, gzipped as Debian keeps them (-n: no name or time inside, so the
# bytes depend on the text alone).
set(kitvane_docs_dir ${CMAKE_BINARY_DIR}/package-docs)
configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/changelog.in ${kitvane_docs_dir}/changelog @ONLY)
foreach(text kitvane.1 kitvane-cli.1 changelog)
  set(source ${kitvane_docs_dir}/${text})
  if(text MATCHES "[.]1$")
    set(source ${CMAKE_SOURCE_DIR}/docs/${text})
  endif()
  add_custom_command(
    OUTPUT ${kitvane_docs_dir}/${text}.gz
    COMMAND gzip -9nc ${source} > ${kitvane_docs_dir}/${text}.gz
    DEPENDS ${source})
endforeach()
add_custom_target(kitvane_package_docs ALL DEPENDS
  ${kitvane_docs_dir}/kitvane-cli.1.gz ${kitvane_docs_dir}/kitvane.1.gz ${kitvane_docs_dir}/changelog.gz)
install(FILES ${kitvane_docs_dir}/kitvane-cli.1.gz DESTINATION share/man/man1)
if(KITVANE_BUILD_WINDOW)
  install(FILES ${kitvane_docs_dir}/kitvane.1.gz DESTINATION share/man/man1)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/copyright ${kitvane_docs_dir}/changelog.gz
        DESTINATION share/doc/kitvane)

set(CPACK_PACKAGE_NAME kitvane)
set(CPACK_PACKAGE_VENDOR Kitvane)
set(CPACK_PACKAGE_CONTACT "Kitvane <kitvane@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts Maschine Expansion libraries into AKAI MPC and Force programs")
# The extended description, in lines of at most 80 characters as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION "Kitvane turns a sample library in the Maschine Expansion layout into drum
and keygroup programs that AKAI MPC and Force hardware load and play, with
the library's loops tagged with their tempo. It has a desktop window
(kitvane) and a command line (kitvane-cli).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # kitvane_<version>_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
# The libraries the executables link (Qt, the C++ runtime) become the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The heading bars are drawn in Arial's metrics; samples are heard through a sound server that speaks
# PulseAudio's protocol (the window says "No sound output" without one).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, pipewire-pulse | pulseaudio")
include(CPack)
