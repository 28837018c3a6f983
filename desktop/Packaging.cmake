# The Debian package: whatever the install rules put under the prefix, with its
# dependencies worked out from the shared libraries the programs link
# (dpkg-shlibdeps), so no list of them is kept by hand. A program needs nothing
# more than its own install(TARGETS ...) to be in the package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${DRAINAGE_PROGRAM})
set(CPACK_PACKAGE_VENDOR "the Drainage Laterals developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Longest lateral line and total length of drain pipe for a field")
set(CPACK_PACKAGE_DESCRIPTION
    "A calculator for the design of subsurface drainage lateral lines. From the
drainage coefficient, the spacing of the lines, the pipe's inside diameter,
slope and material, the sediment in it and the drained area, it works out in
10-foot steps the longest lateral whose pipe still carries the water of its
strip of field (Manning's equation), and the total length the area needs.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DRAINAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The one need that linking cannot show: the window's layout is drawn for the
# metrics of Liberation Sans, and a wider fallback font cuts captions off.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation2)

include(CPack)
