# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix thread model: the win32
# model has no usable std::thread in GCC 12).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Static libraries built from Debian's sources (scripts/build-mingw-deps.sh) live here.
set(VORNALT_MINGW_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/mingw-deps/prefix"
    CACHE PATH "Prefix of the libraries cross-built for MinGW")
get_filename_component(VORNALT_MINGW_PREFIX "${VORNALT_MINGW_PREFIX}" ABSOLUTE)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORNALT_MINGW_PREFIX)

# Never the host's /usr/include: glibc headers would shadow MinGW's.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${VORNALT_MINGW_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Fully static: the program then imports only system DLLs and runs from any folder.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
