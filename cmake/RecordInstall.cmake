# Run last by `cmake --install`: writes the files it installed to VELTANO_INSTALLED_FILES, one
# a line, for cmake/Uninstall.cmake. CPack's installs into its staging folder (its DESTDIR) are
# left out.
if(NOT "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}" MATCHES "/_CPack_Packages/")
  list(JOIN CMAKE_INSTALL_MANIFEST_FILES "\n" installed)
  file(WRITE "${VELTANO_INSTALLED_FILES}" "${installed}\n")
endif()
