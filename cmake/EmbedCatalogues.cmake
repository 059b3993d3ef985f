# Writes OUTPUT, a C++ source holding the compiled message catalogues given as
# LANGUAGES and FILES (lists of the same length, ';' replaced by ','), as
# cli/Catalogue.h declares them. Run with cmake -P.
string(REPLACE "," ";" languages "${LANGUAGES}")
string(REPLACE "," ";" files "${FILES}")
set(arrays "")
set(entries "")
foreach(language file IN ZIP_LISTS languages files)
  file(READ ${file} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
  string(MAKE_C_IDENTIFIER ${language} name)
  string(APPEND arrays "const unsigned char catalogue_${name}[] = {\n    ${bytes}\n};\n")
  string(APPEND entries "    {\"${language}\", catalogue_${name}, sizeof catalogue_${name}},\n")
endforeach()
list(LENGTH languages count)
file(WRITE ${OUTPUT}.new
  "// Made by the build from cli/po: each language's catalogue as msgfmt compiled it.\n"
  "#include \"Catalogue.h\"\n\n"
  "namespace tolvexc {\nnamespace {\n\n${arrays}\n}  // namespace\n\n"
  "const BuiltInCatalogue BuiltInCatalogues[] = {\n${entries}};\n"
  "const std::size_t BuiltInCatalogueCount = ${count};\n\n}  // namespace tolvexc\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
