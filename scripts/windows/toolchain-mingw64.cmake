# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (POSIX threads, for std::thread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TARVOLT_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARVOLT_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVOLT_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVOLT_MINGW}-windres)
set(CMAKE_AR ${TARVOLT_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TARVOLT_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

# The libraries built for Windows live in one prefix (scripts/windows.sh passes it); nothing of the
# host's may be found for the target.
set(CMAKE_FIND_ROOT_PATH /usr/${TARVOLT_MINGW} ${TARVOLT_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
