# The game finds its assets in ../share/gridlark from its own folder, so these two places are not configurable.
install(TARGETS gridlark DESTINATION bin)
install(DIRECTORY ${LARK_ASSET_DIR}/ DESTINATION share/gridlark REGEX "/share/gridlark/(data|levels)$" EXCLUDE)
install(DIRECTORY assets/data assets/levels DESTINATION share/gridlark)

install(FILES assets/gridlark.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES assets/art/app_icon.svg DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps
        RENAME gridlark.svg)
