#include "wbXMLNodeHandler.h"

#include "wbXMLNodeTextHandler.h"

namespace wv {

namespace {

std::string Key(std::string_view prefix, std::string_view name) {
  std::string key;
  key.reserve(prefix.size() + 1 + name.size());
  return key.append(prefix).append(":").append(name);
}

} // namespace

TwbXMLNodeHandler::TwbXMLNodeHandler() = default;

TwbXMLNodeHandler::~TwbXMLNodeHandler() = default;

TwbXMLNodeHandlerPtr TwbXMLNodeHandler::CreateHandler(TwbXmlReader& reader) {
  return FHandlers ? FHandlers->CreateHandler(reader) : nullptr;
}

void TwbXMLNodeHandler::OnAttributes(TwbXmlReader&) {}

void TwbXMLNodeHandler::OnText(TwbXmlReader&) {}

void TwbXMLNodeHandler::OnEnd() {}

bool TwbXMLNodeHandler::ScanChildren(TwbXmlReader&) {
  return false;
}

TwbXMLPrefixNodeHandlers& TwbXMLNodeHandler::Handlers() {
  if (!FHandlers)
    FHandlers = std::make_unique<TwbXMLPrefixNodeHandlers>();
  return *FHandlers;
}

void TwbXMLNodeHandler::Release() noexcept {
  if (--FRefCount == 0)
    delete this;
}

void TwbXMLPrefixNodeHandlers::Add(std::string_view prefix, std::string_view name,
                                   TwbXMLCreateHandlerFunc create) {
  FEntries.insert_or_assign(Key(prefix, name), THandlerInfo{std::move(create), {}, false});
}

void TwbXMLPrefixNodeHandlers::Add(std::string_view name, TwbXMLCreateHandlerFunc create) {
  FEntries.insert_or_assign(std::string(name), THandlerInfo{std::move(create), {}, false});
}

void TwbXMLPrefixNodeHandlers::AddText(std::string_view prefix, std::string_view name,
                                       TwbXMLNodeHandlerTextProc proc, bool ignoreSpaceControl) {
  FEntries.insert_or_assign(Key(prefix, name),
                            THandlerInfo{{}, std::move(proc), ignoreSpaceControl});
}

void TwbXMLPrefixNodeHandlers::AddText(std::string_view name, TwbXMLNodeHandlerTextProc proc,
                                       bool ignoreSpaceControl) {
  FEntries.insert_or_assign(std::string(name),
                            THandlerInfo{{}, std::move(proc), ignoreSpaceControl});
}

const TwbXMLPrefixNodeHandlers::THandlerInfo*
TwbXMLPrefixNodeHandlers::Find(std::string_view name) const {
  auto it = FEntries.find(name);
  if (it == FEntries.end()) {
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos)
      return nullptr;
    it = FEntries.find(name.substr(colon + 1));
    if (it == FEntries.end())
      return nullptr;
  }
  return &it->second;
}

TwbXMLNodeHandlerPtr TwbXMLPrefixNodeHandlers::CreateHandler(TwbXmlReader& reader) const {
  const THandlerInfo* info = Find(reader.Name());
  if (info == nullptr)
    return nullptr;
  if (info->CreateFunc)
    return info->CreateFunc(reader);
  if (info->TextProc)
    return MakeNodeHandler<TwbXMLNodeTextHandler>(info->TextProc, info->IgnoreSpaceControl);
  return nullptr;
}

} // namespace wv
