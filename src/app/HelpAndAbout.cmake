# For pictova_app: the help manuals and the application icon as Qt resources
# (":/help/<language>/HelpManual.json", ":/icons/pictova.svg"), and the
# version header of the about window, generated from the project version.

set(PICTOVA_BUNDLE_VERSION
    "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
# The build number: the version's fourth part when given, else one number
# that grows with every release (1.2.3 gives 10203).
if(PROJECT_VERSION_TWEAK)
  set(PICTOVA_BUNDLE_BUILD "${PROJECT_VERSION_TWEAK}")
else()
  math(EXPR PICTOVA_BUNDLE_BUILD
       "${PROJECT_VERSION_MAJOR} * 10000 + ${PROJECT_VERSION_MINOR} * 100 + ${PROJECT_VERSION_PATCH}")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/about/AboutBuildInfo.h.in
               ${CMAKE_CURRENT_BINARY_DIR}/generated/app/about/AboutBuildInfo.h @ONLY)
target_include_directories(pictova_app PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)

set(_helpResources)
foreach(_language en nl de fr)
  list(APPEND _helpResources ${PROJECT_SOURCE_DIR}/resources/help/${_language}/HelpManual.json)
endforeach()
qt_add_resources(pictova_app pictova_help_and_about
  PREFIX /
  BASE ${PROJECT_SOURCE_DIR}/resources
  FILES ${_helpResources} ${PROJECT_SOURCE_DIR}/resources/icons/pictova.svg)
