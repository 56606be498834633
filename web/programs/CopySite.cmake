# Copies every file of the pages' folder into the site (new pages need no change here).
file(GLOB_RECURSE pages RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(page ${pages})
  get_filename_component(folder ${DESTINATION}/${page} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${SOURCE}/${page} ${DESTINATION}/${page} ONLY_IF_DIFFERENT)
endforeach()
