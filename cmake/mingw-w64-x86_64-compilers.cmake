# The compilers of every Windows build: Debian's MinGW-w64 for 64-bit Windows, the
# POSIX-threads variant (its libstdc++ has std::thread and std::mutex), searching only the
# target's own folders. The project's builds and the libraries scripts/windows-deps builds
# for them use this one file, so all share one compiler and one C++ runtime.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(WV_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${WV_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WV_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${WV_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${WV_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
