# Installation of the library, its public headers and a CMake package
# configuration, so that users write find_package(tovra) and link
# tovra::tovra.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS tovra
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library)
# The public headers: those written by hand and those generated from the
# tables (kinds, enumerations, proof rules, skolem identifiers).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/tovra
                  ${PROJECT_BINARY_DIR}/include/tovra
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT library
  FILES_MATCHING PATTERN "*.h")

set(TOVRA_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/tovra)
configure_package_config_file(
  ${PROJECT_SOURCE_DIR}/cmake/tovraConfig.cmake.in
  ${PROJECT_BINARY_DIR}/tovraConfig.cmake
  INSTALL_DESTINATION ${TOVRA_CONFIG_DIR}
  PATH_VARS CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_INCLUDEDIR)
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/tovraConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/tovraConfig.cmake
              ${PROJECT_BINARY_DIR}/tovraConfigVersion.cmake
  DESTINATION ${TOVRA_CONFIG_DIR} COMPONENT library)
