# Compiler settings shared by every target through the interface target proj_flags.
set(CMAKE_CXX_EXTENSIONS OFF)
set(san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

# A fuzzing build instruments every target for libFuzzer's coverage and runs it under both
# sanitizers, whatever SANITIZE says; the fuzz targets themselves link libFuzzer's driver
# (fuzz/CMakeLists.txt).
if(FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "FUZZ=ON needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
set(use_sanitizers OFF)
if(SANITIZE OR FUZZ)
  set(use_sanitizers ON)
endif()

add_library(proj_flags INTERFACE)
target_compile_features(proj_flags INTERFACE cxx_std_20)
target_compile_options(proj_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Wdouble-promotion
  # Results are compared to the last bit: no fused multiply-add, no fast-math.
  -ffp-contract=off
  # GCC 12 warns, falsely, of overlapping copies in "literal" + std::string at -O3 (its bug
  # 105329); the warning is kept for every other compiler.
  "$<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>"
  "$<$<BOOL:${WERROR}>:-Werror>"
  "$<$<BOOL:${use_sanitizers}>:${san}>"
  "$<$<BOOL:${FUZZ}>:-fsanitize=fuzzer-no-link>")
target_link_options(proj_flags INTERFACE "$<$<BOOL:${use_sanitizers}>:${san}>")
