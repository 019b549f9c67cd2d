# 32-bit Linux build with clang, for the fuzz targets: libFuzzer and its sanitizers come with
# clang's i386 runtimes. Everything but the compilers is the gcc build's.
include(${CMAKE_CURRENT_LIST_DIR}/linux-i686.cmake)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
