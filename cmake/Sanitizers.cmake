# Instrumented builds. Both apply to every target, our libraries and tests
# alike, so a fault is caught wherever it happens.
#   -DPICTOVA_SANITIZE=ON   AddressSanitizer and UndefinedBehaviorSanitizer
#   -DPICTOVA_FUZZ=ON       the same, plus libFuzzer coverage (clang only):
#                           the fuzz/ targets become libFuzzer programs

option(PICTOVA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PICTOVA_FUZZ "Build the fuzz targets with libFuzzer (clang)" OFF)

if(PICTOVA_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "PICTOVA_FUZZ needs clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
endif()

if(PICTOVA_SANITIZE OR PICTOVA_FUZZ)
  # Any undefined behaviour fails the test that meets it.
  set(PICTOVA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                              -fno-omit-frame-pointer)
  if(PICTOVA_FUZZ)
    list(APPEND PICTOVA_SANITIZER_FLAGS -fsanitize=fuzzer-no-link)
  endif()
  add_compile_options(${PICTOVA_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()
