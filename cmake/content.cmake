# Fills content/ beside bin/ with what the game reads as it stands: configuration and fonts.

set(shipped_files)

function(ship source address)
  set(copy ${PROJECT_BINARY_DIR}/content/${address})
  add_custom_command(OUTPUT ${copy} DEPENDS ${source} COMMENT "Shipping ${address}"
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy})
  set(shipped_files ${shipped_files} ${copy} PARENT_SCOPE)
endfunction()

file(GLOB configuration CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/content content/config/*.json)
foreach(address IN LISTS configuration)
  ship(${PROJECT_SOURCE_DIR}/content/${address} ${address})
endforeach()

find_file(TEXT_FONT Mplus2-ExtraBold.otf PATHS /usr/share/fonts/opentype/mplus REQUIRED)
find_file(TITLE_FONT LobsterTwo-BoldItalic.otf PATHS /usr/share/fonts/opentype/lobstertwo REQUIRED)
find_file(EMOJI_FONT NotoColorEmoji.ttf PATHS /usr/share/fonts/truetype/noto REQUIRED)
ship(${TEXT_FONT} fonts/text.otf)
ship(${TITLE_FONT} fonts/title.otf)
ship(${EMOJI_FONT} fonts/emoji.ttf)

add_custom_target(content ALL DEPENDS ${shipped_files})
