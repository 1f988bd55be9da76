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

# A Qt library of src/<folder>: as pictova_library, with moc and the Qt headers
# precompiled.
function(pictova_ui_library target)
  pictova_library(${target} ${ARGN})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  pictova_precompile_headers(${target} ui_library)
endfunction()

# The header "TestPaths.h" that tests/CMakeLists.txt generates: where the
# checkout and the build tree keep what tests read and start. Only the files
# that need a path include it, so the other test objects do not depend on
# where the checkout is and the compiler cache shares them between checkouts.
set(PICTOVA_TEST_PATHS_DIR ${PROJECT_BINARY_DIR}/tests/generated)

# Code shared by several test, gallery or benchmark programs, compiled once.
#   pictova_test_support(name SOURCES ... LIBS ...)
function(pictova_test_support name)
  cmake_parse_arguments(S "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} OBJECT ${S_SOURCES})
  target_link_libraries(${name} PUBLIC ${S_LIBS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests
                             ${PICTOVA_TEST_PATHS_DIR})
  pictova_warnings(${name})
  pictova_test_code(${name})
endfunction()

# A GoogleTest program registered with CTest under the given label, its tests
# run with the given environment variable when one is named. QT marks a program
# whose files mostly include Qt headers.
#   pictova_test(NAME name LABEL core SOURCES ... LIBS ... [ENVIRONMENT VAR=value] [QT])
function(pictova_test)
  cmake_parse_arguments(T "QT" "NAME;LABEL;ENVIRONMENT" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests
                             ${PICTOVA_TEST_PATHS_DIR})
  pictova_warnings(${T_NAME})
  pictova_test_code(${T_NAME})
  pictova_test_batches(${T_NAME})
  if(T_QT)
    pictova_precompile_headers(${T_NAME} qt_test)
  else()
    pictova_precompile_headers(${T_NAME} test)
  endif()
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
  find_package(Qt6 REQUIRED COMPONENTS Test Widgets)
  if(NOT TARGET pictova_qt_test_environment)
    pictova_test_support(pictova_qt_test_environment
      SOURCES ${PROJECT_SOURCE_DIR}/tests/support/QtTestEnvironment.cpp
      LIBS Qt6::Widgets GTest::gtest)
  endif()
  pictova_test(NAME ${T_NAME} LABEL ui SOURCES ${T_SOURCES}
    LIBS ${T_LIBS} pictova_qt_test_environment Qt6::Test ENVIRONMENT "${T_ENVIRONMENT}" QT)
  set_target_properties(${T_NAME} PROPERTIES AUTOMOC ON)
endfunction()

# A program that saves pictures of single views for scripts/screenshots; not a
# test. Name it pictova_<folder>_gallery so the script finds it.
#   pictova_ui_gallery(NAME name SOURCES ... LIBS ...)
function(pictova_ui_gallery)
  cmake_parse_arguments(G "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT TARGET pictova_gallery_main)
    # Every gallery draws in the program's own dark palette.
    pictova_test_support(pictova_gallery_main
      SOURCES ${PROJECT_SOURCE_DIR}/tests/support/GalleryMain.cpp LIBS pictova_app)
  endif()
  add_executable(${G_NAME} ${G_SOURCES})
  target_link_libraries(${G_NAME} PRIVATE ${G_LIBS} pictova_gallery_main pictova_app)
  target_include_directories(${G_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  set_target_properties(${G_NAME} PROPERTIES AUTOMOC ON)
  pictova_warnings(${G_NAME})
  pictova_test_code(${G_NAME})
  pictova_precompile_headers(${G_NAME} gallery)
endfunction()
