# SPDX-License-Identifier: MIT
# Run by CPack on its staging folder before it writes the .deb. Moves the program and its
# data from a plain prefix's bin/ and share/kurogiri/ into Debian's games layout,
# games/kurogiri and share/games/kurogiri/ (a build configured with the games layout
# already has it, and nothing moves), and adds lintian's overrides, as dh_lintian does
# for the package debian/ builds.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${usr}")
  message(FATAL_ERROR "PackageStaging: no staging folder ${usr}")
endif()
if(EXISTS "${usr}/bin/kurogiri")
  file(MAKE_DIRECTORY "${usr}/games" "${usr}/share/games")
  file(RENAME "${usr}/bin/kurogiri" "${usr}/games/kurogiri")
  file(RENAME "${usr}/share/kurogiri" "${usr}/share/games/kurogiri")
  file(GLOB left "${usr}/bin/*")
  if(left)
    message(FATAL_ERROR "PackageStaging: bin/ holds more than the program: ${left}")
  endif()
  file(REMOVE_RECURSE "${usr}/bin")
endif()
if(NOT EXISTS "${usr}/games/kurogiri" OR NOT IS_DIRECTORY "${usr}/share/games/kurogiri/assets")
  message(FATAL_ERROR "PackageStaging: the package would not be in the games layout")
endif()
file(MAKE_DIRECTORY "${usr}/share/lintian/overrides")
file(COPY_FILE "${CPACK_KUROGIRI_SOURCE_DIR}/debian/kurogiri.lintian-overrides" "${usr}/share/lintian/overrides/kurogiri")
