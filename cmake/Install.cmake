# What `cmake --install` and the Debian package carry: the executable in
# bin/, its data folders in share/brikkon/ (where the program looks for them
# when they are not beside the executable), and the desktop integration.
include(GNUInstallDirs)

if(TARGET brikkon)
  install(TARGETS brikkon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(BRIKKON_DATA_DIR ${CMAKE_INSTALL_DATADIR}/brikkon)
  foreach(folder Music Sounds skins Lang)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${folder})
      install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} DESTINATION ${BRIKKON_DATA_DIR})
    endif()
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/resources/help/bk.html DESTINATION ${BRIKKON_DATA_DIR})

  set(desktop ${PROJECT_SOURCE_DIR}/resources/desktop)
  install(FILES ${desktop}/brikkon.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${desktop}/example.quillmark.brikkon.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${desktop}/brikkon-game.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/brikkon.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# scripts/package: a Debian package whose dependencies dpkg-shlibdeps reads
# off the executable.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brikkon)
set(CPACK_PACKAGE_VENDOR "Quillmark Ltd.")
set(CPACK_PACKAGE_CONTACT "Quillmark Ltd. <support@quillmark.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle game in seven variants")
set(CPACK_PACKAGE_DESCRIPTION "Figures made of square blocks fall into a well; move and turn them so that
they fill whole rows, which vanish and score. Tetris, Pentix, advanced
variants with special figures, Color Tetris and variants for children,
with music, sounds, skins and best scores.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.quillmark.example/bk/")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL is opened at run time rather than linked, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0")
# WebP backgrounds are read only with Qt's extra image readers.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
