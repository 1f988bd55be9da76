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

# The instrumented builds make and run the core tests only: no benchmarks, no
# checks of written files with outside tools.
if(PICTOVA_SANITIZE OR PICTOVA_FUZZ)
  set(PICTOVA_INSTRUMENTED ON)
else()
  set(PICTOVA_INSTRUMENTED OFF)
endif()

if(PICTOVA_INSTRUMENTED)
  # Any undefined behaviour fails the test that meets it.
  # -O1, as the sanitizers advise: their checks find the same faults and the
  # instrumented build compiles in far less time.
  set(PICTOVA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                              -fno-omit-frame-pointer -O1)
  if(PICTOVA_FUZZ)
    list(APPEND PICTOVA_SANITIZER_FLAGS -fsanitize=fuzzer-no-link)
  endif()
  # GCC's flow analysis sees uninitialised reads in the checks the
  # sanitizers insert (std::variant moves, for one) that no code performs.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND PICTOVA_SANITIZER_FLAGS -Wno-maybe-uninitialized)
  endif()
  add_compile_options(${PICTOVA_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)

  # ctest runs every test with these settings unless the caller chose others.
  set(environment ${CMAKE_BINARY_DIR}/SanitizerEnvironment.cmake)
  file(WRITE ${environment} "
if(NOT DEFINED ENV{ASAN_OPTIONS})
  set(ENV{ASAN_OPTIONS} \"detect_leaks=1:strict_string_checks=1:check_initialization_order=1\")
endif()
if(NOT DEFINED ENV{UBSAN_OPTIONS})
  set(ENV{UBSAN_OPTIONS} \"print_stacktrace=1\")
endif()
if(NOT DEFINED ENV{LSAN_OPTIONS})
  set(ENV{LSAN_OPTIONS} \"suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan-suppressions.txt\")
endif()
")
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${environment})
endif()
