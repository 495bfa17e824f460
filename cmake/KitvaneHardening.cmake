# Debian's hardening flags for the Linux build, the flags dpkg-buildflags gives a package with
# hardening=+all: stack protector and stack clash protection, checked buffer functions
# (_FORTIFY_SOURCE, which needs the optimiser), format-string checks, and a read-only relocation table
# bound at start (relro, now). The compiler makes position-independent executables by default. The
# sanitizer build and the Windows build go without: the sanitizers check more, and mingw-w64's stack
# protector needs a library of its own.
if(WIN32 OR KITVANE_BUILD_FUZZERS)
  return()
endif()
add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection -Wformat
                    -Werror=format-security)
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)
