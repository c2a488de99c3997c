#pragma once
// Names the .xlsx format fixes: relationship types (transitional conformance), content
// types, and the namespace of relationship-id attributes.

#include <string_view>

namespace wv {

inline constexpr std::string_view XLSXRelTypeOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr std::string_view XLSXRelTypeCoreProperties =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
inline constexpr std::string_view XLSXRelTypeTheme =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme";
inline constexpr std::string_view XLSXRelTypeStyles =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr std::string_view XLSXRelTypeSharedStrings =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";
inline constexpr std::string_view XLSXRelTypeWorksheet =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
inline constexpr std::string_view XLSXRelTypeExternalLink =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/externalLink";
inline constexpr std::string_view XLSXRelTypeHyperlink =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";

// The namespace of r:id attributes, whatever prefix a part binds to it.
inline constexpr std::string_view XLSXRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// Workbooks saved in the Strict conformance name the same relationships under another
// root: a type is this namespace, "/" and the type's name, as in the transitional one.
inline constexpr std::string_view XLSXStrictRelationshipsNamespace =
    "http://purl.oclc.org/ooxml/officeDocument/relationships";

inline constexpr std::string_view XLSXContentTypesPart = "[Content_Types].xml";
// Content types of a workbook part, as parts of the lower-cased text.
inline constexpr std::string_view XLSXWorkbookContentTypes[] = {
    "spreadsheetml.sheet.main", "spreadsheetml.template.main", "sheet.macroenabled.main"};

} // namespace wv
