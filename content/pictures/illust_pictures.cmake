# illust_pictures: the memory drill's forty illustrations (listed in content/dist/illust/
# illustlist.dat) and its score table background, drawn into the run folder at build time.
add_executable(illust_pictures ${CMAKE_CURRENT_LIST_DIR}/illust_pictures.cpp)
target_include_directories(illust_pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(illust_pictures PRIVATE Qt6::Gui)

set(illust_picture_names apple.bmp
  banana.bmp
  grapes.bmp
  cherry.bmp
  strawberry.bmp
  orange.bmp
  pear.bmp
  watermelon.bmp
  lemon.bmp
  pineapple.bmp
  cat.bmp
  fish.bmp
  chick.bmp
  rabbit.bmp
  frog.bmp
  pig.bmp
  bear.bmp
  penguin.bmp
  butterfly.bmp
  snail.bmp
  car.bmp
  bus.bmp
  bicycle.bmp
  airplane.bmp
  boat.bmp
  rocket.bmp
  hammer.bmp
  scissors.bmp
  key.bmp
  umbrella.bmp
  sun.bmp
  cloud.bmp
  rain.bmp
  snowman.bmp
  lightning.bmp
  moon.bmp
  star.bmp
  heart.bmp
  triangle.bmp
  diamond.bmp)
list(TRANSFORM illust_picture_names PREPEND ${LUMETRA_DIST_DIR}/illust/ OUTPUT_VARIABLE illust_picture_outputs)
list(APPEND illust_picture_outputs ${LUMETRA_DIST_DIR}/images/MemScore.bmp)
add_custom_command(OUTPUT ${illust_picture_outputs}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:illust_pictures>
          ${LUMETRA_DIST_DIR}/illust ${LUMETRA_DIST_DIR}/images
  DEPENDS illust_pictures
  COMMENT "Drawing the memory drill's illustrations" VERBATIM)
add_custom_target(illust_pictures_draw ALL DEPENDS ${illust_picture_outputs})
