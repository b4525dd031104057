# cmake -DFOLDER=... -DFILES=a|b|... -DTEMPLATE=... -P ServiceWorker.cmake
# Writes FOLDER/service-worker.js from TEMPLATE: the files it keeps (FILES,
# relative to FOLDER) and a cache version made from their contents, so that
# any change to any of them gives the next visit a new cache.
string(REPLACE "|" ";" files "${FILES}")
set(digests "")
set(quoted "'./'")
foreach(file ${files})
  file(SHA256 ${FOLDER}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND quoted ", '${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 HULVANE_WEB_CACHE_VERSION)
set(HULVANE_WEB_CACHED_FILES "${quoted}")
configure_file(${TEMPLATE} ${FOLDER}/service-worker.js @ONLY)
