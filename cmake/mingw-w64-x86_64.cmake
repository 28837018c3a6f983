# Cross build for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads
# flavour, whose C++ library has std::thread and std::mutex). The programs link
# their C and C++ runtime libraries statically, so they start on a bare Windows
# or under wine with no DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DRAINAGE_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DRAINAGE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DRAINAGE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${DRAINAGE_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${DRAINAGE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# ctest runs the Windows programs under wine, in a prefix of the build's own so
# that it neither needs nor touches the user's ~/.wine.
find_program(DRAINAGE_WINE wine)
if(DRAINAGE_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all
        ${DRAINAGE_WINE})
endif()
