# Writes the C++ source that carries the company database's SQL inside the programs, so that
# the program and `wvarnolet-db` install exactly the text they were built with, on any desk.
#   cmake -DOUTPUT=file.cpp -DROOT=source-dir -DSTEPS="a.sql;b.sql" -DDEFINITIONS="c.sql"
#         -DLEGACY=d.sql -P EmbedSchema.cmake
# Each file is named by its path under ROOT, with its SHA-256; its text is cut into raw string
# literals of under 4,000 bytes (ISO C++ promises compilers no longer literal), joined again
# at run time.

function(wv_embed_text var path)
  file(READ "${path}" text)
  string(LENGTH "${text}" length)
  set(pieces "")
  set(offset 0)
  while(offset LESS length)
    string(SUBSTRING "${text}" ${offset} 3900 piece)
    string(APPEND pieces "     R\"wvsql(${piece})wvsql\",\n")
    math(EXPR offset "${offset} + 3900")
  endwhile()
  set(${var} "${pieces}" PARENT_SCOPE)
endfunction()

function(wv_embed_files var files)
  set(out "")
  foreach(path IN LISTS files)
    file(RELATIVE_PATH name "${ROOT}" "${path}")
    file(SHA256 "${path}" sum)
    wv_embed_text(pieces "${path}")
    string(APPEND out "    {\"${name}\", \"${sum}\", Joined({\n${pieces}     })},\n")
  endforeach()
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

wv_embed_files(steps "${STEPS}")
wv_embed_files(definitions "${DEFINITIONS}")
wv_embed_text(legacy "${LEGACY}")

file(WRITE "${OUTPUT}.tmp" "// Made by cmake/EmbedSchema.cmake from the SQL files it names; do not edit.
#include \"SchemaCatalog.h\"

#include <initializer_list>

namespace wv {
namespace {
std::string Joined(std::initializer_list<const char*> pieces) {
  std::string text;
  for (const char* piece : pieces)
    text += piece;
  return text;
}
} // namespace

const TSchemaCatalog& ProgramSchema() {
  static const TSchemaCatalog catalog = MakeSchemaCatalog({
${steps}  }, {
${definitions}  }, Joined({
${legacy}  }));
  return catalog;
}

} // namespace wv
")
# Rewritten only when it changes, so a configure without SQL changes recompiles nothing.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
