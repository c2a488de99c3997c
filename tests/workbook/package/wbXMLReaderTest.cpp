#include "wbXMLReader.h"

#include "wbErrors.h"
#include "wbXMLReaderUtils.h"

#include <gtest/gtest.h>

namespace wv {
namespace {

const char* KindName(TwbXmlNodeType type) {
  switch (type) {
  case TwbXmlNodeType::Element:
    return "E";
  case TwbXmlNodeType::EndElement:
    return "/E";
  case TwbXmlNodeType::Text:
    return "T";
  case TwbXmlNodeType::CDATA:
    return "CD";
  case TwbXmlNodeType::Whitespace:
    return "W";
  case TwbXmlNodeType::SignificantWhitespace:
    return "SW";
  case TwbXmlNodeType::Comment:
    return "C";
  case TwbXmlNodeType::ProcessingInstruction:
    return "PI";
  case TwbXmlNodeType::XmlDeclaration:
    return "D";
  default:
    return "?";
  }
}

// Every node as kind, depth, name and value, e.g. "E1:row" or "T2=abc".
std::vector<std::string> Nodes(const std::string& xml, TwbXmlReaderSettings settings = {}) {
  TwbMemoryStream stream(xml);
  TwbXmlReader reader(stream, settings);
  std::vector<std::string> nodes;
  while (reader.Read()) {
    std::string node = KindName(reader.NodeType()) + std::to_string(reader.Depth());
    if (!reader.Name().empty())
      node += ":" + std::string(reader.Name());
    if (reader.HasValue())
      node += "=" + std::string(reader.Value());
    if (reader.IsEmptyElement())
      node += "/";
    nodes.push_back(node);
  }
  return nodes;
}

// The message of the failure that reading to the end meets ("" when none).
std::string ErrorOf(const std::string& xml) {
  TwbMemoryStream stream(xml);
  TwbXmlReader reader(stream);
  try {
    while (reader.Read()) {
    }
  } catch (const Exception& error) {
    EXPECT_EQ(reader.ReadState(), TwbXmlReadState::Error);
    EXPECT_FALSE(reader.Read());
    return error.Message();
  }
  return "";
}

using Strings = std::vector<std::string>;

TEST(wbXmlReader, ReadsEveryKindOfNode) {
  const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<!-- c --><?pi data?>"
                          "<root a=\"1\">text<e/><![CDATA[<x>]]> <f>&lt;&#65;&#x42;</f></root>";
  EXPECT_EQ(Nodes(xml), (Strings{"D0:xml=version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"",
                                 "W0=\n", "C0= c ", "PI0:pi=data", "E0:root", "T1=text", "E1:e/",
                                 "CD1=<x>", "W1= ", "E1:f", "T2=<AB", "/E1:f", "/E0:root"}));
}

TEST(wbXmlReader, IgnoreSettingsDropNodes) {
  TwbXmlReaderSettings settings;
  settings.IgnoreComments = true;
  settings.IgnorePIs = true;
  settings.IgnoreWhitespace = true;
  EXPECT_EQ(Nodes("<!--c--> <a> <?p x?><b xml:space=\"preserve\"> </b> </a>", settings),
            (Strings{"E0:a", "E1:b", "SW2= ", "/E1:b", "/E0:a"}));
}

TEST(wbXmlReader, NormalisesLineEndsAndAttributeValues) {
  EXPECT_EQ(Nodes("<a>x\r\ny\rz<!--1\r\n2--></a>"),
            (Strings{"E0:a", "T1=x\ny\nz", "C1=1\n2", "/E0:a"}));
  TwbMemoryStream stream(std::string("<a v=\"1\t2\r\n3\n4&#10;5 'q' &amp;\" w='\"'/>"));
  TwbXmlReader reader(stream);
  ASSERT_TRUE(reader.Read());
  EXPECT_EQ(reader.GetAttribute("v"), "1 2 3 4\n5 'q' &");
  EXPECT_EQ(reader.GetAttribute("w"), "\"");
}

TEST(wbXmlReader, CharacterReferencesBeyondTheBasicPlane) {
  EXPECT_EQ(Nodes("<a>&#x1F600;&#128512;</a>"),
            (Strings{"E0:a", "T1=\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "/E0:a"}));
}

TEST(wbXmlReader, WhitespaceAndActualValue) {
  TwbMemoryStream stream(
      std::string("<a> x\ty\nz\r\n <b xml:space=\"preserve\"> p\tq </b>&#32;&#9;</a>"));
  TwbXmlReader reader(stream);
  std::vector<std::string> actual;
  while (reader.Read())
    if (reader.HasValue())
      actual.push_back(std::string(KindName(reader.NodeType())) + "=" + reader.ActualValue());
  EXPECT_EQ(actual, (Strings{"T=x y z", "T= p\tq ", "W="}));
}

TEST(wbXmlReader, XmlSpaceAndLangFollowTheElements) {
  TwbMemoryStream stream(std::string(
      "<a xml:space=' preserve ' xml:lang='ro'><b xml:space='default'><c/></b><d/></a>"));
  TwbXmlReader reader(stream);
  std::vector<std::pair<std::string, TwbXmlSpace>> spaces;
  while (reader.Read())
    if (reader.NodeType() == TwbXmlNodeType::Element) {
      spaces.emplace_back(reader.Name(), reader.XmlSpace());
      EXPECT_EQ(reader.XmlLang(), "ro");
    }
  const std::vector<std::pair<std::string, TwbXmlSpace>> expected = {{"a", TwbXmlSpace::Preserve},
                                                                     {"b", TwbXmlSpace::Default},
                                                                     {"c", TwbXmlSpace::Default},
                                                                     {"d", TwbXmlSpace::Preserve}};
  EXPECT_EQ(spaces, expected);
}

TEST(wbXmlReader, NamespacesOfElementsAndAttributes) {
  TwbMemoryStream stream(
      std::string("<w xmlns=\"urn:main\" xmlns:r=\"urn:rel\" xmlns:ns2=\"urn:rel\">"
                  "<s r:id=\"rId1\" name=\"plain\" xml:lang=\"en\"/><r:t ns2:id=\"other\"/><u "
                  "xmlns=\"\"/></w>"));
  TwbXmlReader reader(stream);
  ASSERT_TRUE(reader.Read());
  EXPECT_EQ(reader.NamespaceURI(), "urn:main");
  EXPECT_EQ(reader.LookupNamespace("r"), "urn:rel");
  EXPECT_EQ(reader.LookupNamespace("x"), "");
  ASSERT_TRUE(reader.Read());
  EXPECT_EQ(reader.Name(), "s");
  EXPECT_EQ(reader.NamespaceURI(), "urn:main");
  EXPECT_EQ(reader.GetAttribute("id"), "");
  EXPECT_EQ(reader.GetAttribute("r:id"), "rId1");
  EXPECT_EQ(reader.GetAttribute("r", "id", ""), "rId1");
  EXPECT_EQ(reader.GetAttribute("ns2", "id", ""), "");
  EXPECT_EQ(reader.GetAttribute("", "name", ""), "plain");
  EXPECT_EQ(reader.GetAttribute("", "id", ""), "");
  EXPECT_EQ(reader.GetAttribute("id", "urn:rel"), "rId1");
  EXPECT_EQ(reader.GetAttribute("lang", "http://www.w3.org/XML/1998/namespace"), "en");
  std::string_view value;
  EXPECT_FALSE(reader.TryGetAttribute("missing", value));
  EXPECT_TRUE(reader.TryGetAttribute("r", "id", "", value));
  EXPECT_EQ(value, "rId1");

  ASSERT_TRUE(reader.MoveToNextAttribute());
  EXPECT_EQ(reader.NodeType(), TwbXmlNodeType::Attribute);
  EXPECT_EQ(reader.Prefix(), "r");
  EXPECT_EQ(reader.LocalName(), "id");
  EXPECT_EQ(reader.NamespaceURI(), "urn:rel");
  EXPECT_EQ(reader.Depth(), 2);
  EXPECT_TRUE(reader.MoveToElement());
  EXPECT_EQ(reader.Name(), "s");

  ASSERT_TRUE(reader.Read());
  EXPECT_EQ(reader.LocalName(), "t");
  EXPECT_EQ(reader.Prefix(), "r");
  EXPECT_EQ(reader.NamespaceURI(), "urn:rel");
  EXPECT_EQ(reader.GetAttribute("r", "id", ""), "");
  EXPECT_EQ(reader.GetAttribute("ns2", "id", ""), "other");
  EXPECT_EQ(reader.GetAttribute("r", "id", "urn:rel"), "other");
  ASSERT_TRUE(reader.Read());
  EXPECT_EQ(reader.NamespaceURI(), "");
  ASSERT_TRUE(reader.Read());
  EXPECT_EQ(reader.NodeType(), TwbXmlNodeType::EndElement);
  EXPECT_EQ(reader.NamespaceURI(), "urn:main");
}

// A prefix declared again hides the outer binding until its element ends; a prefix declared
// only inside an element is unknown after it.
TEST(wbXmlReader, PrefixBindingsEndWithTheirElement) {
  TwbMemoryStream stream(std::string(
      "<a xmlns:p='u1' xmlns='d1'><b xmlns:p='u2' xmlns='d2'><p:c/><e/></b><p:c/><e/></a>"));
  TwbXmlReader reader(stream);
  std::vector<std::string> namespaces;
  while (reader.Read())
    if (reader.NodeType() == TwbXmlNodeType::Element)
      namespaces.emplace_back(reader.NamespaceURI());
  EXPECT_EQ(namespaces, (std::vector<std::string>{"d1", "d2", "u2", "d2", "u1", "d1"}));
  EXPECT_EQ(ErrorOf("<a><b xmlns:q='u'/><q:c/></a>"),
            "'q' is an undeclared namespace. Line 1, position 21");
}

// Elements nest up to the limit; one more level fails where its start tag stands.
TEST(wbXmlReader, NestingDepthIsLimited) {
  const auto nested = [](std::size_t depth) {
    std::string xml;
    for (std::size_t i = 0; i < depth; ++i)
      xml += "<a>";
    for (std::size_t i = 0; i < depth; ++i)
      xml += "</a>";
    return xml;
  };
  EXPECT_EQ(ErrorOf(nested(TwbXmlReader::MaxDepth)), "");
  EXPECT_EQ(ErrorOf(nested(TwbXmlReader::MaxDepth + 1)),
            "Elements are nested more than 256 levels deep. Line 1, position 769");
}

TEST(wbXmlReader, AttributeConversions) {
  TwbMemoryStream stream(std::string("<a t=\"TRUE\" z=\"0\" m=\"-1\" y=\"yes\" i=\"12x\" n=\"-42\" "
                                     "b=\"9000000000\" f=\"2.5\" g=\"2,5\" p=\"+7\"/>"));
  TwbXmlReader reader(stream);
  ASSERT_TRUE(reader.Read());
  EXPECT_TRUE(reader.GetAttributeAsBoolean("absent", true));
  EXPECT_FALSE(reader.GetAttributeAsBoolean("z", true));
  EXPECT_TRUE(reader.GetAttributeAsBoolean("t", false));
  EXPECT_TRUE(reader.GetAttributeAsBoolean("m", false));
  EXPECT_FALSE(reader.GetAttributeAsBoolean("y", true));
  EXPECT_EQ(reader.GetAttributeAsDefaultBoolean("absent"), TwbDefaultBoolean::bDefault);
  EXPECT_EQ(reader.GetAttributeAsDefaultBoolean("t"), TwbDefaultBoolean::bTrue);
  EXPECT_EQ(reader.GetAttributeAsDefaultBoolean("z"), TwbDefaultBoolean::bFalse);
  EXPECT_EQ(reader.GetAttributeAsInteger("i", 0), 0);
  EXPECT_EQ(reader.GetAttributeAsInteger("absent", 0), 0);
  EXPECT_EQ(reader.GetAttributeAsInteger("n", 0), -42);
  EXPECT_EQ(reader.GetAttributeAsInteger("p", 0), 7);
  EXPECT_EQ(reader.GetAttributeAsInteger("b", 3), 3);
  EXPECT_EQ(reader.GetAttributeAsInt64("b", 3), 9000000000);
  EXPECT_FLOAT_EQ(reader.GetAttributeAsSingle("f", 0), 2.5f);
  EXPECT_FLOAT_EQ(reader.GetAttributeAsSingle("g", 1), 1.0f);
}

// Texts that std::from_chars would take but that are no numbers in a workbook.
TEST(wbXmlReader, AttributeNumbersAreDigitsWithOneSign) {
  TwbMemoryStream stream(std::string("<a i='+-5' j='-+5' k='++5' m='-.5' n='+.5' s='nan' t='inf' "
                                     "u='-infinity' v='+NaN' w='1e3' x='-' y='+'/>"));
  TwbXmlReader reader(stream);
  ASSERT_TRUE(reader.Read());
  for (const char* name : {"i", "j", "k", "s", "x", "y"}) {
    EXPECT_EQ(reader.GetAttributeAsInteger(name, 3), 3) << name;
    EXPECT_EQ(reader.GetAttributeAsInt64(name, 3), 3) << name;
  }
  for (const char* name : {"i", "j", "k", "s", "t", "u", "v", "x", "y"})
    EXPECT_FLOAT_EQ(reader.GetAttributeAsSingle(name, 3), 3.0f) << name;
  EXPECT_FLOAT_EQ(reader.GetAttributeAsSingle("m", 3), -0.5f);
  EXPECT_FLOAT_EQ(reader.GetAttributeAsSingle("n", 3), 0.5f);
  EXPECT_FLOAT_EQ(reader.GetAttributeAsSingle("w", 3), 1000.0f);
  EXPECT_FALSE(reader.GetAttributeAsBoolean("i", true));
}

struct BooleanCase {
  const char* Text;
  bool Expected;
};

TEST(wbXmlReader, DecodeBoolean) {
  for (const BooleanCase& c : {BooleanCase{"1", true},
                               {"-1", true},
                               {"TRUE", true},
                               {"tRuE", true},
                               {"2", true},
                               {"0", false},
                               {"false", false},
                               {"yes", false},
                               {"on", false},
                               {"", false},
                               {" 1", false},
                               {"99999999999", false}})
    EXPECT_EQ(DecodeBoolean(c.Text), c.Expected) << c.Text;
}

TEST(wbXmlReader, DecodeName) {
  const std::pair<const char*, const char*> cases[] = {
      {"a_x0041_b", "aAb"},
      {"_x000D__x000a_", "\r\n"},
      {"_X0041_ _x41_ _x004G_", "_X0041_ _x41_ _x004G_"},
      {"_xD83D__xDE00_", "\xF0\x9F\x98\x80"},
      {"_xD83D_x", "\xEF\xBF\xBDx"},
      {"&#9;&#10;&quot;&apos;&lt;&gt;&amp;&#65;", "&#9;&#10;&quot;&apos;&lt;&gt;&amp;&#65;"},
      {"a & b _x0041", "a & b _x0041"},
      {"__x0041__x", "_A_x"},
      {"_x0026_lt;", "&lt;"},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(DecodeName(text), expected) << text;
}

struct ErrorCase {
  const char* Xml;
  const char* Message;
};

class wbXmlReaderErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(wbXmlReaderErrors, FailsWithItsMessage) {
  EXPECT_EQ(ErrorOf(GetParam().Xml), GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, wbXmlReaderErrors,
    testing::Values(
        ErrorCase{"", "Root element is missing. Line 1, position 1"},
        ErrorCase{"<!-- only -->", "Root element is missing. Line 1, position 14"},
        ErrorCase{"x<a/>", "Data at the root level is invalid. Line 1, position 1"},
        ErrorCase{"<a/>\n  x", "Data at the root level is invalid. Line 2, position 3"},
        ErrorCase{"<a/><b/>", "There are multiple root elements. Line 1, position 5"},
        ErrorCase{"</a>", "Unexpected end tag. Line 1, position 1"},
        ErrorCase{"<![CDATA[x]]><a/>", "InvalidRootData Line 1, position 1"},
        ErrorCase{"<!DOCTYPE a><a/>", "DTD not implemented Line 1, position 1"},
        ErrorCase{"&amp;<a/>", "DTD not implemented Line 1, position 1"},
        ErrorCase{"<a><!DOCTYPE a></a>", "Unexpected DTD declaration. Line 1, position 4"},
        ErrorCase{"<a><!x></a>", "'<!x' is an unexpected token. The expected token is '<!--' or "
                                 "'<[CDATA['. Line 1, position 4"},
        ErrorCase{"<a><b>", "Unexpected end of file has occurred. The following elements are not "
                            "closed: b, a. Line 1, position 7"},
        ErrorCase{"<a>\n<b></c></a>", "The 'b' start tag on line '2' position '2' does not match "
                                      "the end tag of 'c'. Line 2, position 6"},
        ErrorCase{"<1a/>", "Name cannot begin with the '1' character, hexadecimal value 0x31. "
                           "Line 1, position 2"},
        ErrorCase{"<a$/>", "The '$' character, hexadecimal value 0x24, cannot be included in a "
                           "name. Line 1, position 3"},
        ErrorCase{"<a:b:c/>", "The ':' character, hexadecimal value 0x3A, cannot be included in "
                              "a name. Line 1, position 5"},
        ErrorCase{"<p:a/>", "'p' is an undeclared namespace. Line 1, position 2"},
        ErrorCase{"<a p:x='1'/>", "'p' is an undeclared namespace. Line 1, position 4"},
        ErrorCase{"<a xmlns:xmlns='urn:x'/>", "Prefix 'xmlns' is reserved for use by XML."},
        ErrorCase{"<a xmlns:p='http://www.w3.org/2000/xmlns/'/>",
                  "Prefix '&s' cannot be mapped to namespace name reserved for 'xml' or 'xmlns'. "
                  "Line 1, position 4"},
        ErrorCase{"<a xmlns='http://www.w3.org/XML/1998/namespace'/>",
                  "Prefix '&s' cannot be mapped to namespace name reserved for 'xml' or 'xmlns'. "
                  "Line 1, position 4"},
        ErrorCase{"<a xmlns:xml='urn:x'/>",
                  "Prefix \"xml\" is reserved for use by XML and can be mapped only to namespace "
                  "name \"http://www.w3.org/XML/1998/namespace\"."},
        ErrorCase{"<a xmlns:p=''/>", "Invalid namespace declaration. Line 1, position 4"},
        ErrorCase{"<a xml:space='keep'/>",
                  "'keep' is an invalid xml:space value. Line 1, position 4"},
        ErrorCase{"<a b='<'/>", "'<', hexadecimal value 0x3C, is an invalid attribute character. "
                                "Line 1, position 7"},
        ErrorCase{"<a r='1' x:r='2' xmlns:x='u'/>", "Not implemented"},
        ErrorCase{"<a>&nbsp;</a>", "DTD not implemented Line 1, position 4"},
        ErrorCase{"<a>&#;</a>", "Invalid syntax for a decimal numeric entity reference. Line 1, "
                                "position 4"},
        ErrorCase{"<a>&#65</a>", "Invalid syntax for a decimal numeric entity reference. Line 1, "
                                 "position 4"},
        ErrorCase{"<a>&#X41;</a>", "Invalid syntax for a decimal numeric entity reference. Line "
                                   "1, position 4"},
        ErrorCase{"<a>&#xZ;</a>", "Invalid syntax for a hexadecimal numeric entity reference. "
                                  "Line 1, position 4"},
        ErrorCase{"<a>&#x100000000;</a>", "Invalid value of a character entity reference. Line "
                                          "1, position 4"},
        ErrorCase{"<a>&#x110000;</a>", "'\xEF\xBF\xBD', hexadecimal value 0x110000, is an "
                                       "invalid character. Line 1, position 4"},
        ErrorCase{"<a>&#4294967295;</a>", "'\xEF\xBF\xBD', hexadecimal value 0xFFFFFFFF, is an "
                                          "invalid character. Line 1, position 4"},
        ErrorCase{"<a>&#1;</a>", "'\x01', hexadecimal value 0x01, is an invalid character. Line "
                                 "1, position 4"},
        ErrorCase{"<a>&#xD800;</a>", "'\xEF\xBF\xBD', hexadecimal value 0xD800, is an invalid "
                                     "character. Line 1, position 4"},
        ErrorCase{"<a>x]]>y</a>", "']]&gt;' is not allowed in character data. Line 1, position 5"},
        ErrorCase{"<a>\x01</a>", "'\x01', hexadecimal value 0x01, is an invalid character. Line 1, "
                                 "position 4"},
        ErrorCase{"<a>\xEF\xBF\xBE</a>", "'\xEF\xBF\xBE', hexadecimal value 0xFFFE, is an invalid "
                                         "character. Line 1, position 4"},
        ErrorCase{"<a>\xC3(</a>", "Invalid character in the given encoding. Line 1, position 4"},
        ErrorCase{"<a><!-- a--b --></a>", "An XML comment cannot contain '--', and '-' cannot be "
                                          "the last character. Line 1, position 10"},
        ErrorCase{"<a><!-- a---></a>", "An XML comment cannot contain '--', and '-' cannot be the "
                                       "last character. Line 1, position 10"},
        ErrorCase{"<a><!-- x", "Unexpected end of file while parsing Comment has occurred. Line 1, "
                               "position 10"},
        ErrorCase{"<a><![CDATA[x", "Unexpected end of file while parsing CDATA has occurred. Line "
                                   "1, position 14"},
        ErrorCase{"<a><?p x", "Unexpected end of file while parsing PI has occurred. Line 1, "
                              "position 9"},
        ErrorCase{"<a><?xml version='1.0'?></a>",
                  "Unexpected XML declaration. The XML declaration must be the first node in the "
                  "document, and no white space characters are allowed to appear before it. Line "
                  "1, position 4"},
        ErrorCase{" <?xml version='1.0'?><a/>",
                  "Unexpected XML declaration. The XML declaration must be the first node in the "
                  "document, and no white space characters are allowed to appear before it. Line "
                  "1, position 2"},
        ErrorCase{"<a><?XmL x?></a>", "'XmL' is an invalid name for processing instructions. "
                                      "Line 1, position 6"},
        ErrorCase{"<?xml version='1.1'?><a/>", "Version number '1.1' is invalid. Line 1, position "
                                               "16"},
        ErrorCase{"<?xml encoding='UTF-8'?><a/>", "Syntax for an XML declaration is invalid. Line "
                                                  "1, position 7"},
        ErrorCase{"<?xml version='1.0' standalone='yes' encoding='UTF-8'?><a/>",
                  "Syntax for an XML declaration is invalid. Line 1, position 38"},
        ErrorCase{"<?xml version='1.0' standalone='maybe'?><a/>",
                  "Syntax for an XML declaration is invalid. Line 1, position 33"},
        ErrorCase{"<?xml version='1.0'encoding='UTF-8'?><a/>",
                  "Syntax for an XML declaration is invalid. Line 1, position 20"},
        ErrorCase{"<?xml version='1.0?><a/>", "There is an unclosed literal string. Line 1, "
                                              "position 15"},
        ErrorCase{"<?xml version='1.0' encoding='windows-1252'?><a/>",
                  "Assertion failed: the declared encoding is not supported"},
        ErrorCase{"<?xml-stylesheet x?><a/>", ""},
        ErrorCase{"<?xml version='1.0' encoding='uTf-8'?><a/>", ""}));

TEST(wbXmlReader, DuplicateAttributeRefusalIsBoundedByCollisions) {
  const auto element = [](int count) {
    std::string xml = "<a";
    for (int i = 0; i < count; ++i)
      xml += " n" + std::to_string(i) + "='1'";
    return xml + "/>";
  };
  EXPECT_EQ(ErrorOf(element(250)), "");
  EXPECT_EQ(ErrorOf(element(251)), "Not implemented");
  try {
    TwbMemoryStream stream(std::string("<a b='1' c='2' b='3'/>"));
    TwbXmlReader reader(stream);
    reader.Read();
    FAIL() << "accepted";
  } catch (const EwbException& error) {
    EXPECT_EQ(error.Message(), "Not implemented");
  }
}

struct EncodingCase {
  const char* Name;
  std::string Bytes;
  const char* Outcome; // the root's text, or the error message
};

std::string Utf16(std::string_view ascii, bool bigEndian) {
  std::string bytes;
  for (const char c : ascii) {
    bytes += bigEndian ? '\0' : c;
    bytes += bigEndian ? c : '\0';
  }
  return bytes;
}

class wbXmlReaderEncodings : public testing::TestWithParam<EncodingCase> {};

TEST_P(wbXmlReaderEncodings, ChoosesTheDecodingFromTheFirstBytes) {
  TwbMemoryStream stream(GetParam().Bytes);
  TwbXmlReader reader(stream);
  std::string outcome;
  try {
    while (reader.Read())
      if (reader.NodeType() == TwbXmlNodeType::Text)
        outcome = reader.Value();
  } catch (const Exception& error) {
    outcome = error.Message();
  }
  EXPECT_EQ(outcome, GetParam().Outcome);
}

INSTANTIATE_TEST_SUITE_P(
    FirstBytes, wbXmlReaderEncodings,
    testing::Values(
        EncodingCase{"Utf8", "<a>\xC8\x9B</a>", "\xC8\x9B"},
        EncodingCase{"Utf8Bom", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><a>x</a>",
                     "x"},
        EncodingCase{"Utf16LeBom",
                     "\xFF\xFE" + Utf16("<a>x", false) + "\x1B\x02" + Utf16("</a>", false),
                     "x\xC8\x9B"},
        EncodingCase{"Utf16LeNoBom", Utf16("<a>x</a>", false), "x"},
        EncodingCase{"Utf16BeNoBom", Utf16("<a>x</a>", true), "x"},
        EncodingCase{"Utf16DeclaredUtf16",
                     "\xFF\xFE" +
                         Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>x</a>", false),
                     "Assertion failed: the declared encoding is not supported"},
        EncodingCase{"Utf16DeclaredUtf8",
                     Utf16("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>x</a>", false),
                     "Name cannot begin with the '.' character, hexadecimal value 0x00. Line 1, "
                     "position 40"},
        EncodingCase{"Utf16LoneSurrogate",
                     "\xFF\xFE" + Utf16("<a>x", false) + std::string("\x00\xD8", 2),
                     "Invalid character in the given encoding. Line 1, position 5"},
        EncodingCase{"Utf16OddByte", "\xFF\xFE" + Utf16("<a>x</a>", false) + "!",
                     "Invalid character in the given encoding. Line 1, position 9"},
        EncodingCase{"Utf16BeBom", "\xFE\xFF" + Utf16("<a>x</a>", true), "Not implemented"},
        EncodingCase{"Ucs4", std::string("\x3C\x00\x00\x00", 4), "Not implemented"},
        EncodingCase{"Ucs4Bom", std::string("\xFF\xFE\x00\x00", 4), "Not implemented"},
        EncodingCase{"Ebcdic", "\x4C\x6F\xA7\x94", "UnknownEncoding: ebcdic"},
        EncodingCase{"OneByte", "<", "Unexpected end of file has occurred. Line 1, position 2"}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.Name); });

TEST(wbXmlReader, StatesAndProgress) {
  TwbMemoryStream stream(std::string("<a><b/></a>"));
  TwbXmlReader reader(stream);
  EXPECT_EQ(reader.ReadState(), TwbXmlReadState::Initial);
  EXPECT_EQ(reader.GetProgress(), 0);
  ASSERT_TRUE(reader.Read());
  EXPECT_EQ(reader.ReadState(), TwbXmlReadState::Interactive);
  EXPECT_EQ(reader.GetProgress(), 27);
  while (reader.Read()) {
  }
  EXPECT_EQ(reader.ReadState(), TwbXmlReadState::EndOfFile);
  EXPECT_EQ(reader.GetProgress(), 100);
  EXPECT_FALSE(reader.Read());
}

TEST(wbXmlReader, ReadsFromTheStreamPosition) {
  TwbMemoryStream stream(std::string("junk<a/>"));
  stream.SetPosition(4);
  EXPECT_EQ(Nodes(std::string(stream.Remaining())), (Strings{"E0:a/"}));
  TwbXmlReader reader(stream);
  EXPECT_TRUE(reader.Read());
  EXPECT_EQ(reader.Name(), "a");
}

TEST(wbXmlReader, CharacterLimit) {
  TwbXmlReaderSettings settings;
  settings.MaxCharactersInDocument = 12;
  EXPECT_EQ(Nodes("<a>\xC8\x9B\xC8\x9B</a>", settings).size(), 3u);
  TwbMemoryStream stream(std::string("<a>abcdefgh</a>"));
  TwbXmlReader reader(stream, settings);
  EXPECT_TRUE(reader.Read());
  try {
    reader.Read();
    reader.Read();
    FAIL() << "no limit";
  } catch (const EwbXmlException& error) {
    EXPECT_EQ(error.Message(),
              "The input document has exceeded a limit set by MaxCharactersInDocument. Line 1, "
              "position 13");
  }
}

TEST(wbXmlReader, SkipAndReadToFollowing) {
  TwbMemoryStream stream(
      std::string("<r xmlns:x='urn:x'><a><b>t</b><c/></a><d/><x:e/><e v='2'/></r>"));
  TwbXmlReader reader(stream);
  ASSERT_TRUE(reader.ReadToFollowing("a"));
  reader.Skip();
  EXPECT_EQ(reader.Name(), "d");
  reader.Skip();
  EXPECT_EQ(reader.Name(), "x:e");
  ASSERT_TRUE(reader.ReadToFollowing("e", ""));
  EXPECT_EQ(reader.GetAttribute("v"), "2");
  EXPECT_FALSE(reader.ReadToFollowing("zz"));
}

TEST(wbXmlReader, NamesBeyondAscii) {
  EXPECT_EQ(Nodes("<\xC3\xA9\xCC\x81:\xE4\xB8\x80 xmlns:\xC3\xA9\xCC\x81='u'/>"),
            (Strings{"E0:\xC3\xA9\xCC\x81:\xE4\xB8\x80/"}));
  // U+021B came to Unicode after the name classes were fixed.
  EXPECT_EQ(ErrorOf("<\xC8\x9B/>"), "Name cannot begin with the '\xC8\x9B' character, "
                                    "hexadecimal value 0x021B. Line 1, position 2");
  EXPECT_EQ(ErrorOf("<\xCC\x81/>"), "Name cannot begin with the '\xCC\x81' character, "
                                    "hexadecimal value 0x0301. Line 1, position 2");
}

} // namespace
} // namespace wv
