# Copies every file of the pages' folder into the site (new pages need no change here), and the
# shipped method files (METHODS) into its methods/ with their list, methods/index.json, for the
# lab page's "Your method" editor to start from.
file(GLOB_RECURSE pages RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(page ${pages})
  get_filename_component(folder ${DESTINATION}/${page} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${SOURCE}/${page} ${DESTINATION}/${page} ONLY_IF_DIFFERENT)
endforeach()

if(METHODS)
  file(GLOB examples RELATIVE ${METHODS} ${METHODS}/*.toml)
  list(SORT examples)
  file(MAKE_DIRECTORY ${DESTINATION}/methods)
  set(names "")
  foreach(example ${examples})
    file(COPY_FILE ${METHODS}/${example} ${DESTINATION}/methods/${example} ONLY_IF_DIFFERENT)
    list(APPEND names "\"${example}\"")
  endforeach()
  list(JOIN names ", " joined)
  file(CONFIGURE OUTPUT ${DESTINATION}/methods/index.json CONTENT "[${joined}]\n" @ONLY)
endif()
