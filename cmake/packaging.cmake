# Installing the trainer (cmake --install) and its Debian package (cpack -G DEB):
#
#   <prefix>/lib/lumetra/       the program TAV2008 and the libraries it loads from its own folder
#   <prefix>/share/lumetra/     the run folder's shipped contents, read-only; the program finds
#                               them from its own folder (platform/paths RunFolder)
#   <prefix>/bin/lumetra        the command: a link to the program
#   <prefix>/share/applications, metainfo, icons/hicolor: the desktop's entry (content/desktop)
#
# The installed trainer never writes under the prefix: the learner's settings, user folder and
# "Data" live in $XDG_DATA_HOME/lumetra, seeded on the first start (platform/paths
# WritableFolder).
include(GNUInstallDirs)
set(LUMETRA_INSTALL_PROGRAM_DIR lib/lumetra CACHE STRING
    "Folder of the program and its libraries, relative to the prefix")
set(LUMETRA_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/lumetra CACHE STRING
    "Folder of the shipped contents, relative to the prefix")
set(LUMETRA_PACKAGE_CONTACT "Lumetra in 30days <lumetra@example.org>" CACHE STRING
    "Maintainer of the Debian package")

# The program looks for its contents this way from its own folder when they are not beside it.
file(RELATIVE_PATH data_from_program /${LUMETRA_INSTALL_PROGRAM_DIR} /${LUMETRA_INSTALL_DATA_DIR})
set_property(SOURCE ${PROJECT_SOURCE_DIR}/platform/paths.cpp DIRECTORY ${PROJECT_SOURCE_DIR}/platform
             APPEND PROPERTY COMPILE_DEFINITIONS LUMETRA_DATA_FROM_PROGRAM="${data_from_program}")

set(program_targets)
foreach(target TAV2008 tonelite tonewell audiolib guidance_web)
  if(TARGET ${target})
    list(APPEND program_targets ${target})
  endif()
endforeach()
install(TARGETS ${program_targets}
  RUNTIME DESTINATION ${LUMETRA_INSTALL_PROGRAM_DIR}
  LIBRARY DESTINATION ${LUMETRA_INSTALL_PROGRAM_DIR})

# The run folder without the program and its libraries, and without what a run from the build
# folder wrote there: that is the developer's learner data, not shipped content.
install(DIRECTORY ${LUMETRA_DIST_DIR}/ DESTINATION ${LUMETRA_INSTALL_DATA_DIR}
  PATTERN TAV2008 EXCLUDE
  PATTERN "*.so" EXCLUDE
  PATTERN tav2012.ini EXCLUDE
  PATTERN tav2012.~ini EXCLUDE
  PATTERN TAV2008.lock EXCLUDE
  PATTERN "*.tmp~" EXCLUDE
  PATTERN "TAV2010.*" EXCLUDE
  PATTERN Data EXCLUDE)

file(RELATIVE_PATH program_from_bin /${CMAKE_INSTALL_BINDIR}
     /${LUMETRA_INSTALL_PROGRAM_DIR}/TAV2008)
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  message(STATUS \"Installing: \${bin}/lumetra -> ${program_from_bin}\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(REMOVE \"\${bin}/lumetra\")
  file(CREATE_LINK \"${program_from_bin}\" \"\${bin}/lumetra\" SYMBOLIC)
")

# cpack packages the build as it is (build first): it does not rebuild the whole project, tests
# included, one file at a time.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_PACKAGE_NAME lumetra)
set(CPACK_PACKAGE_VENDOR "Lumetra in 30days")
set(CPACK_PACKAGE_CONTACT "${LUMETRA_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "speed-reading trainer for Japanese readers")
set(CPACK_PACKAGE_DESCRIPTION
    "Lumetra in 30days is a desktop speed-reading trainer for Japanese readers: a month of daily \
steps, each a menu of exercises (eye movement, scattered words, number search, paced text, \
reading to a metronome, imagery, memory drills, fast listening and reading-speed tests), with \
speed levels and personal levels kept per learner.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The libraries come from dpkg-shlibdeps; the rest is what the program loads or draws with at
# run time: the Japanese faces and their metric-compatible Latin ones, Qt's Japanese dialog
# texts, and the guidance browser's web engine process.
find_program(LUMETRA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(LUMETRA_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  message(STATUS "dpkg-shlibdeps (dpkg-dev) not found: the package will not list its libraries")
endif()
set(lumetra_depends "fonts-noto-cjk | fonts-ipafont-mincho" fonts-liberation2
    qt6-translations-l10n)
if(TARGET guidance_web)
  list(APPEND lumetra_depends libqt6webenginecore6-bin)
endif()
list(JOIN lumetra_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# The second Japanese face family, and the dictionary the text import's phrase marks need.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic, mecab-ipadic-utf8")
include(CPack)
