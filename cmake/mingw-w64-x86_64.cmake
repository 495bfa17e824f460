# Cross build for 64-bit Windows with Debian's mingw-w64 (POSIX threads variant). Everything is linked
# statically, so the executables run on a bare Windows or under Wine without the compiler's DLLs.
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# When Wine is installed, CTest runs the test executables through it, in a Wine prefix of the build
# folder's own (KITVANE_WINEPREFIX), quietly, and without Linux's address randomisation: Debian's Wine,
# which has no preloader, otherwise fails to start about once in 7,700 starts (scripts/wine-server says why).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KITVANE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KITVANE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KITVANE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KITVANE_MINGW_TRIPLE}-windres)

# Libraries built for Windows outside the compiler's folder (scripts/test-windows builds libogg and
# libvorbis into its build folder) are found like the compiler's own when KITVANE_WINDOWS_LIBRARIES names
# their install prefix.
set(CMAKE_FIND_ROOT_PATH /usr/${KITVANE_MINGW_TRIPLE} ${KITVANE_WINDOWS_LIBRARIES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(KITVANE_WINE NAMES wine wine64)
find_program(KITVANE_SETARCH setarch)
if(KITVANE_WINE AND KITVANE_SETARCH)
  set(KITVANE_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH "Wine prefix in which the tests run")
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env WINEPREFIX=${KITVANE_WINEPREFIX} WINEDEBUG=-all
      ${KITVANE_SETARCH} --addr-no-randomize ${KITVANE_WINE})
endif()
