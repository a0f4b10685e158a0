# The game's assets are gathered in share/gridlark beside bin/, as they lie once installed. Data and levels are linked,
# so an edit needs no build; the asset builders in tools/ write there and add themselves to gridlark_assets.
set(LARK_ASSET_DIR ${PROJECT_BINARY_DIR}/share/gridlark)
add_custom_target(gridlark_assets ALL)

file(MAKE_DIRECTORY ${LARK_ASSET_DIR}/fonts)
foreach(folder data levels)
  file(RELATIVE_PATH link ${LARK_ASSET_DIR} ${PROJECT_SOURCE_DIR}/assets/${folder})
  file(CREATE_LINK ${link} ${LARK_ASSET_DIR}/${folder} SYMBOLIC)
endforeach()

foreach(font Quicksand-Bold DejaVuSans-Bold)
  find_file(FONT_${font} ${font}.ttf PATHS /usr/share/fonts/truetype PATH_SUFFIXES quicksand dejavu REQUIRED)
  configure_file(${FONT_${font}} ${LARK_ASSET_DIR}/fonts/${font}.ttf COPYONLY)
endforeach()
