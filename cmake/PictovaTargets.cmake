# Settings every Pictova target shares.

# Our own code builds warning-free; third-party headers come in as system includes.
# Warnings are errors where developers and CI build (scripts/test turns this on);
# a plain user or packager build never fails on a warning a newer compiler adds.
option(PICTOVA_WERROR "Treat warnings in our own code as errors" OFF)
function(pictova_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(PICTOVA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A library of src/<folder>: include paths from src/, our warnings.
function(pictova_library target)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  pictova_warnings(${target})
endfunction()

# A GoogleTest program registered with CTest under the given label, its tests
# run with the given environment variable when one is named.
#   pictova_test(NAME name LABEL core SOURCES ... LIBS ... [ENVIRONMENT VAR=value])
function(pictova_test)
  cmake_parse_arguments(T "" "NAME;LABEL;ENVIRONMENT" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE
    PICTOVA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    PICTOVA_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  pictova_warnings(${T_NAME})
  include(GoogleTest)
  set(properties LABELS ${T_LABEL})
  if(T_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT ${T_ENVIRONMENT})
  endif()
  gtest_discover_tests(${T_NAME} PROPERTIES ${properties} DISCOVERY_TIMEOUT 60)
endfunction()

# A Qt Test program on the offscreen platform, with the one QApplication every
# UI test program shares. Same arguments as pictova_test; the label is "ui".
function(pictova_ui_test)
  cmake_parse_arguments(T "" "NAME;ENVIRONMENT" "SOURCES;LIBS" ${ARGN})
  find_package(Qt6 REQUIRED COMPONENTS Test)
  pictova_test(NAME ${T_NAME} LABEL ui
    SOURCES ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/QtTestEnvironment.cpp
    LIBS ${T_LIBS} Qt6::Test ENVIRONMENT "${T_ENVIRONMENT}")
  set_target_properties(${T_NAME} PROPERTIES AUTOMOC ON)
endfunction()

# A program that saves pictures of single views for scripts/screenshots; not a
# test. Name it pictova_<folder>_gallery so the script finds it.
#   pictova_ui_gallery(NAME name SOURCES ... LIBS ...)
function(pictova_ui_gallery)
  cmake_parse_arguments(G "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${G_NAME} ${G_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/GalleryMain.cpp)
  # Every gallery draws in the program's own dark palette.
  target_link_libraries(${G_NAME} PRIVATE ${G_LIBS} pictova_app)
  target_include_directories(${G_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${G_NAME} PRIVATE PICTOVA_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  set_target_properties(${G_NAME} PROPERTIES AUTOMOC ON)
  pictova_warnings(${G_NAME})
endfunction()
