#include "wbXMLDocumentHandler.h"

#include "wbErrors.h"
#include "wbXMLNodeTextHandler.h"

#include <gtest/gtest.h>
#include <new>
#include <optional>

namespace wv {
namespace {

using Log = std::vector<std::string>;

// Logs its element's start (with the attribute r), end and destruction; children named in
// Children get handlers of the same kind.
class TRecordingHandler : public TwbXMLNodeHandler {
public:
  TRecordingHandler(Log& log, std::string name) : FLog(log), FName(std::move(name)) {}
  void OnAttributes(TwbXmlReader& reader) override {
    FLog.push_back(FName + "(" + std::string(reader.GetAttribute("r")) + ")");
  }
  void OnEnd() override { FLog.push_back("/" + FName); }
  void AddChild(const std::string& name) {
    Log* log = &FLog;
    Handlers().Add(name, [log, name](TwbXmlReader&) -> TwbXMLNodeHandlerPtr {
      return MakeNodeHandler<TRecordingHandler>(*log, name);
    });
  }

protected:
  ~TRecordingHandler() override { FLog.push_back("~" + FName); }

private:
  Log& FLog;
  std::string FName;
};

// A worksheet-like table: sheetData > row > c > v (text).
void RegisterSheet(TwbXMLDocumentHandler& document, Log& log) {
  document.Handlers().Add("sheetData", [&log](TwbXmlReader&) -> TwbXMLNodeHandlerPtr {
    auto sheetData = MakeNodeHandler<TRecordingHandler>(log, "sheetData");
    sheetData->Handlers().Add("row", [&log](TwbXmlReader&) -> TwbXMLNodeHandlerPtr {
      auto row = MakeNodeHandler<TRecordingHandler>(log, "row");
      row->Handlers().Add("c", [&log](TwbXmlReader&) -> TwbXMLNodeHandlerPtr {
        auto cell = MakeNodeHandler<TRecordingHandler>(log, "c");
        cell->Handlers().AddText("v",
                                 [&log](const std::string& text) { log.push_back("v=" + text); });
        return cell;
      });
      return row;
    });
    return sheetData;
  });
}

// The handler calls of the part; `ended` receives where the part broke, if anywhere.
Log RunSheet(const std::string& xml, std::optional<TwbXMLPartBreak>* ended = nullptr) {
  Log log;
  TwbMemoryStream stream(xml);
  TwbXMLDocumentHandler document(stream);
  document.SetSkipRootNode(true);
  RegisterSheet(document, log);
  document.Run();
  if (ended != nullptr)
    *ended = document.Break();
  return log;
}

// The callbacks of one text entry "t" under a skipped root.
Log RunText(const std::string& xml, bool ignoreSpaceControl = false) {
  Log log;
  TwbMemoryStream stream(xml);
  TwbXMLDocumentHandler document(stream);
  document.SetSkipRootNode(true);
  document.Handlers().AddText(
      "t", [&log](const std::string& text) { log.push_back(text); }, ignoreSpaceControl);
  document.Run();
  return log;
}

const std::string Sheet = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c>"
                          "<c r=\"B1\"><v>2</v></c></row><row r=\"2\"><c r=\"A2\"><v>3</v></c>"
                          "</row></sheetData></worksheet>";

TEST(wbXMLDocumentHandler, DispatchesElementsToTheirHandlers) {
  EXPECT_EQ(RunSheet(Sheet),
            (Log{"sheetData()", "row(1)", "c(A1)", "v=1",  "/c",   "~c",         "c(B1)",
                 "v=2",         "/c",     "~c",    "/row", "~row", "row(2)",     "c(A2)",
                 "v=3",         "/c",     "~c",    "/row", "~row", "/sheetData", "~sheetData"}));
}

// A handler that walks the attributes of an empty element must not make it look open.
TEST(wbXMLDocumentHandler, AttributeWalkOfAnEmptyElementEndsIt) {
  class TAttributeWalker : public TRecordingHandler {
  public:
    using TRecordingHandler::TRecordingHandler;
    void OnAttributes(TwbXmlReader& reader) override {
      TRecordingHandler::OnAttributes(reader);
      while (reader.MoveToNextAttribute()) {
      }
    }
  };
  Log log;
  TwbMemoryStream stream(std::string("<r><a x=\"1\" y=\"2\"/><b/></r>"));
  TwbXMLDocumentHandler document(stream);
  document.SetSkipRootNode(true);
  for (const char* name : {"a", "b"})
    document.Handlers().Add(name, [&log, name](TwbXmlReader&) -> TwbXMLNodeHandlerPtr {
      return MakeNodeHandler<TAttributeWalker>(log, name);
    });
  document.Run();
  EXPECT_EQ(log, (Log{"a()", "/a", "~a", "b()", "/b", "~b"}));
}

TEST(wbXMLDocumentHandler, APartThatBreaksOffKeepsWhatWasCompleteAndSaysWhere) {
  std::optional<TwbXMLPartBreak> ended;
  const std::string broken = Sheet.substr(0, Sheet.find("<v>2"));
  EXPECT_EQ(RunSheet(broken, &ended), (Log{"sheetData()", "row(1)", "c(A1)", "v=1", "/c", "~c",
                                           "c(B1)", "~c", "~row", "~sheetData"}));
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->Message, "Unexpected end of file has occurred. The following elements are not "
                            "closed: c, row, sheetData, worksheet. Line 1, position 66");
  EXPECT_EQ(ended->LineNumber, 1);
  EXPECT_EQ(ended->LinePosition, 66);

  const std::string control = "<worksheet><sheetData><row r=\"1\"/>\n<row r=\"2\">\x01</row>"
                              "<row r=\"3\"/></sheetData></worksheet>";
  EXPECT_EQ(RunSheet(control, &ended),
            (Log{"sheetData()", "row(1)", "/row", "~row", "row(2)", "~row", "~sheetData"}));
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->LineNumber, 2);
  EXPECT_EQ(ended->LinePosition, 12);

  // Refusals of the reader that carry no position end the part the same way.
  const std::string duplicate = "<worksheet><sheetData><row r=\"1\"/><row r=\"2\" x:r=\"3\" "
                                "xmlns:x=\"u\"/></sheetData></worksheet>";
  EXPECT_EQ(RunSheet(duplicate, &ended),
            (Log{"sheetData()", "row(1)", "/row", "~row", "~sheetData"}));
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->Message, "Not implemented");
  EXPECT_EQ(ended->LineNumber, 0);

  RunSheet(Sheet, &ended);
  EXPECT_FALSE(ended);
}

TEST(wbXMLDocumentHandler, EncodingsOfAPart) {
  const std::string body = "<w><sheetData><row r=\"7\"/></sheetData></w>";
  const Log rowRead = {"sheetData()", "row(7)", "/row", "~row", "/sheetData", "~sheetData"};
  std::string utf16;
  for (const char c : body)
    utf16 += std::string{c, '\0'};
  std::string utf16Declared;
  for (const char c : std::string("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + body)
    utf16Declared += std::string{c, '\0'};
  EXPECT_EQ(RunSheet(""), Log{});
  EXPECT_EQ(RunSheet("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>" + body), rowRead);
  EXPECT_EQ(RunSheet("<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + body), Log{});
  EXPECT_EQ(RunSheet("\xFF\xFE" + utf16), rowRead);
  EXPECT_EQ(RunSheet("\xFF\xFE" + utf16Declared), Log{});
}

TEST(wbXMLDocumentHandler, PrefixedNamesFallBackToTheLocalName) {
  Log log;
  TwbMemoryStream stream(std::string("<r xmlns:x=\"u\"><row/><x:row/><col/><x:col/>text</r>"));
  TwbXMLDocumentHandler document(stream);
  document.SetSkipRootNode(true);
  document.Handlers().AddClass<TRecordingHandler>("row", std::ref(log), std::string("row"));
  document.Handlers().Add("x", "col", [&log](TwbXmlReader&) -> TwbXMLNodeHandlerPtr {
    return MakeNodeHandler<TRecordingHandler>(log, "x:col");
  });
  document.Run();
  EXPECT_EQ(log,
            (Log{"row()", "/row", "~row", "row()", "/row", "~row", "x:col()", "/x:col", "~x:col"}));
}

TEST(wbXMLDocumentHandler, RootElementHandledWhenNotSkipped) {
  Log log;
  TwbMemoryStream stream(std::string("<r r=\"0\"><r r=\"1\"/></r>"));
  TwbXMLDocumentHandler document(stream);
  document.Handlers().Add("r", [&log](TwbXmlReader& reader) -> TwbXMLNodeHandlerPtr {
    auto handler = MakeNodeHandler<TRecordingHandler>(log, "r" + std::to_string(reader.Depth()));
    handler->AddChild("r");
    return handler;
  });
  document.Run();
  EXPECT_EQ(log, (Log{"r0(0)", "r(1)", "/r", "~r", "/r0", "~r0"}));
}

TEST(wbXMLDocumentHandler, TextHandlerCases) {
  EXPECT_EQ(RunText("<r>root text<t>ab<!--c-->cd</t></r>"), Log{"cd"});
  EXPECT_EQ(RunText("<r><t>ab<![CDATA[x]]>cd</t></r>"), Log{"cd"});
  EXPECT_EQ(RunText("<r><t>ab<i>x</i>cd</t></r>"), Log{"cd"});
  EXPECT_EQ(RunText("<r><t><![CDATA[x]]></t><t/></r>"), (Log{"", ""}));
  EXPECT_EQ(RunText("<r><t xml:space=\"preserve\"> </t><t> </t></r>"), (Log{" ", ""}));
  EXPECT_EQ(RunText("<r><t> a\tb\n</t></r>"), Log{"a b"});
  EXPECT_EQ(RunText("<r><t> a\tb\n</t></r>", true), Log{" a\tb\n"});
  EXPECT_EQ(RunText("<r><t>_x0041_&amp;amp;lt;</t></r>"), Log{"A&amp;lt;"});
}

// Hands out one handler for every element of its name, kept alive by its own reference.
class TSharedCreator {
public:
  explicit TSharedCreator(Log& log) : FShared(MakeNodeHandler<TRecordingHandler>(log, "s")) {}
  TwbXMLNodeHandlerPtr Create() const { return FShared; }
  int RefCount() const { return FShared->RefCount(); }

private:
  TwbXMLHandlerRef<TRecordingHandler> FShared;
};

TEST(wbXMLDocumentHandler, SharedHandlersLiveWithTheirCreator) {
  Log log;
  {
    TSharedCreator creator(log);
    TwbMemoryStream stream(std::string("<r><s r=\"1\"/><s r=\"2\"><s r=\"3\"/></s></r>"));
    TwbXMLDocumentHandler document(stream);
    document.SetSkipRootNode(true);
    document.Handlers().Add("s", [&creator](TwbXmlReader&) { return creator.Create(); });
    document.Run();
    EXPECT_EQ(creator.RefCount(), 1);
    EXPECT_EQ(log, (Log{"s(1)", "/s", "s(2)", "/s"}));
  }
  EXPECT_EQ(log.back(), "~s");
}

TEST(wbXMLDocumentHandler, SkipHandlerPassesTheWrapperOver) {
  Log log;
  TwbMemoryStream stream(std::string("<r><list><wrap><item r=\"1\"/></wrap></list></r>"));
  TwbXMLDocumentHandler document(stream);
  document.SetSkipRootNode(true);
  document.Handlers().Add("list", [&log](TwbXmlReader&) -> TwbXMLNodeHandlerPtr {
    auto list = MakeNodeHandler<TRecordingHandler>(log, "list");
    list->AddChild("item");
    TwbXMLNodeHandler* owner = list.get();
    list->Handlers().Add("wrap", [owner](TwbXmlReader&) -> TwbXMLNodeHandlerPtr {
      return MakeNodeHandler<TwbXMLNodeSkipHandler>(*owner);
    });
    return list;
  });
  document.Run();
  EXPECT_EQ(log, (Log{"list()", "item(1)", "/item", "~item", "/list", "~list"}));
}

// Only the reader's errors end a part early; a handler's failure, out of memory above all,
// says nothing about the part and fails the caller.
TEST(wbXMLDocumentHandler, HandlerErrorsLeaveRun) {
  TwbMemoryStream stream(std::string("<r><t>x</t></r>"));
  TwbXMLDocumentHandler document(stream);
  document.SetSkipRootNode(true);
  document.Handlers().AddText("t", [](const std::string&) { throw EwbException("stop"); });
  EXPECT_THROW(document.Run(), EwbException);
  document.Handlers().AddText("t", [](const std::string&) { throw std::bad_alloc(); });
  stream.SetPosition(0);
  EXPECT_THROW(document.Run(), std::bad_alloc);
}

TEST(wbXMLDocumentHandler, ReportsProgressAndReadsFromTheStreamPosition) {
  std::vector<int> progress;
  auto stream = std::make_unique<TwbMemoryStream>(std::string("xx<r><a/><a/></r>"));
  stream->SetPosition(2);
  TwbXMLDocumentHandler document(std::move(stream));
  document.SetOnProgress([&progress](int percent) { progress.push_back(percent); });
  document.Run();
  EXPECT_EQ(progress, (std::vector<int>{20, 46, 73}));
}

} // namespace
} // namespace wv
