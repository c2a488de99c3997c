#pragma once
// Crafted workbooks that cost a careless reader time or memory far out of proportion to
// their size: the tests load them under a memory limit, the fuzz targets start from them and
// bench/hostile times them next to plain workbooks of the same size. Each takes a scale:
// 1 is the size at which the cost was first seen, 2 and 4 show how the cost grows.

#include <cstddef>
#include <string>
#include <vector>

namespace wv::test {

// XML parts, each a worksheet root with the crafted content inside.
// Nested elements, each declaring the same prefix again.
std::string NestedPrefixDeclarations(std::size_t depth);
// Prefixes bound near the root, hidden under many levels of other declarations, then used
// by `elements` elements.
std::string BuriedPrefixes(std::size_t elements);
// A long xml:lang on the root, then `depth` nested elements alternating xml:space.
std::string LongLangUnderSpaceScopes(std::size_t langLength, std::size_t depth);
// `depth` nested start tags.
std::string DeepNesting(std::size_t depth);
// One inline text of "&amp;" followed by `count` times "amp;".
std::string RepeatedAmpersandEscapes(std::size_t count);

// Packages.
// `records` central-directory records that all point at one local header whose name is
// `nameLength` bytes long.
std::string SharedLocalHeader(std::size_t records, std::size_t nameLength);
// A workbook whose worksheet entry declares packed and unpacked sizes of 0x7FFFFFFF.
std::string OversizedClaims(std::size_t rows);
// A workbook whose shared-string part claims a count of texts no memory holds, and holds
// one text of `length` letters.
std::string ClaimedUniqueCount(std::size_t length);
// A workbook with one worksheet part holding the XML.
std::string WorkbookWithSheet(const std::string& worksheetXml);

// The names of the crafted workbooks, and each one built at a scale.
const std::vector<std::string>& HostileWorkbookNames();
std::string HostileWorkbook(const std::string& name, std::size_t scale);

// A plain workbook (rows of numbers and texts that compress like real data) of about
// `size` bytes.
std::string PlainWorkbookOfSize(std::size_t size);

} // namespace wv::test
