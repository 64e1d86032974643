# Run by CPack on its staging folder before it writes the .deb: moves the program and its
# data from a plain prefix's bin/ and share/kurogiri/ into Debian's games layout,
# games/kurogiri and share/games/kurogiri/. A build configured with the games layout
# already has it, and nothing moves.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${usr}")
  message(FATAL_ERROR "PackageGamesLayout: no staging folder ${usr}")
endif()
if(EXISTS "${usr}/bin/kurogiri")
  file(MAKE_DIRECTORY "${usr}/games" "${usr}/share/games")
  file(RENAME "${usr}/bin/kurogiri" "${usr}/games/kurogiri")
  file(RENAME "${usr}/share/kurogiri" "${usr}/share/games/kurogiri")
  file(GLOB left "${usr}/bin/*")
  if(left)
    message(FATAL_ERROR "PackageGamesLayout: bin/ holds more than the program: ${left}")
  endif()
  file(REMOVE_RECURSE "${usr}/bin")
endif()
if(NOT EXISTS "${usr}/games/kurogiri" OR NOT IS_DIRECTORY "${usr}/share/games/kurogiri/assets")
  message(FATAL_ERROR "PackageGamesLayout: the package would not be in the games layout")
endif()
