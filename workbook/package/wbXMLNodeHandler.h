#pragma once
// Element handlers of the XML dispatch layer, and the name-keyed tables that say which
// handler serves which child element. Handlers are shared: the dispatcher holds a reference
// from an element's start to its end, a creator may hold its own to reuse a handler, and the
// last reference destroys it (nothing else can: the destructor is not public).

#include "wbXMLReader.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace wv {

// A counted reference to a handler of type T (or of a type derived from it).
template <typename T> class TwbXMLHandlerRef {
public:
  TwbXMLHandlerRef() noexcept = default;
  TwbXMLHandlerRef(std::nullptr_t) noexcept {}
  explicit TwbXMLHandlerRef(T* handler) noexcept : FHandler(handler) { Acquire(); }
  TwbXMLHandlerRef(const TwbXMLHandlerRef& other) noexcept : FHandler(other.FHandler) { Acquire(); }
  TwbXMLHandlerRef(TwbXMLHandlerRef&& other) noexcept
      : FHandler(std::exchange(other.FHandler, nullptr)) {}
  template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
  TwbXMLHandlerRef(TwbXMLHandlerRef<U> other) noexcept : FHandler(other.Detach()) {}
  ~TwbXMLHandlerRef() {
    if (FHandler != nullptr)
      FHandler->Release();
  }
  TwbXMLHandlerRef& operator=(TwbXMLHandlerRef other) noexcept {
    std::swap(FHandler, other.FHandler);
    return *this;
  }

  T* get() const noexcept { return FHandler; }
  T* operator->() const noexcept { return FHandler; }
  T& operator*() const noexcept { return *FHandler; }
  explicit operator bool() const noexcept { return FHandler != nullptr; }
  // Gives up the reference without releasing it.
  T* Detach() noexcept { return std::exchange(FHandler, nullptr); }

private:
  void Acquire() noexcept {
    if (FHandler != nullptr)
      FHandler->AddRef();
  }
  T* FHandler = nullptr;
};

class TwbXMLNodeHandler;
class TwbXMLPrefixNodeHandlers;
using TwbXMLNodeHandlerPtr = TwbXMLHandlerRef<TwbXMLNodeHandler>;

// Makes a handler and hands out the first reference to it.
template <typename T, typename... Args> TwbXMLHandlerRef<T> MakeNodeHandler(Args&&... args) {
  return TwbXMLHandlerRef<T>(new T(std::forward<Args>(args)...));
}

class TwbXMLNodeHandler {
public:
  TwbXMLNodeHandler();
  TwbXMLNodeHandler(const TwbXMLNodeHandler&) = delete;
  TwbXMLNodeHandler& operator=(const TwbXMLNodeHandler&) = delete;

  // The handler of a child element (the reader stands on it): by default the entry of
  // Handlers() for its name; none when there is no table or no entry.
  virtual TwbXMLNodeHandlerPtr CreateHandler(TwbXmlReader& reader);
  virtual void OnAttributes(TwbXmlReader& reader);
  virtual void OnText(TwbXmlReader& reader);
  virtual void OnEnd();
  // Reads what it can of the element's children straight from the bytes the reader holds
  // (TwbXmlReader::Lookahead) before the reader reads them node by node, and tells whether
  // it read any. Asked after the element's start and after each child's end; none by default.
  virtual bool ScanChildren(TwbXmlReader& reader);

  // The table for child elements, made on first use.
  TwbXMLPrefixNodeHandlers& Handlers();

  void AddRef() noexcept { ++FRefCount; }
  void Release() noexcept;
  int RefCount() const noexcept { return FRefCount; }

protected:
  virtual ~TwbXMLNodeHandler();

private:
  std::unique_ptr<TwbXMLPrefixNodeHandlers> FHandlers;
  int FRefCount = 0;
};

using TwbXMLCreateHandlerFunc = std::function<TwbXMLNodeHandlerPtr(TwbXmlReader& reader)>;
using TwbXMLNodeHandlerTextProc = std::function<void(const std::string& text)>;

// Handler entries keyed by element name as written ("prefix:name" or "name"). An entry
// either creates a handler for the reader standing on the element (closures carry the owner
// and data they need), or collects the element's text for a callback.
class TwbXMLPrefixNodeHandlers {
public:
  struct THandlerInfo {
    TwbXMLCreateHandlerFunc CreateFunc;
    TwbXMLNodeHandlerTextProc TextProc;
    bool IgnoreSpaceControl = false;
  };

  // Registering a key again replaces its entry.
  void Add(std::string_view prefix, std::string_view name, TwbXMLCreateHandlerFunc create);
  void Add(std::string_view name, TwbXMLCreateHandlerFunc create);
  void AddText(std::string_view prefix, std::string_view name, TwbXMLNodeHandlerTextProc proc,
               bool ignoreSpaceControl = false);
  void AddText(std::string_view name, TwbXMLNodeHandlerTextProc proc,
               bool ignoreSpaceControl = false);
  // A new handler of class T, made from copies of the arguments, for each such element.
  template <typename T, typename... Args> void AddClass(std::string_view name, Args... args) {
    Add(name,
        [args...](TwbXmlReader&) -> TwbXMLNodeHandlerPtr { return MakeNodeHandler<T>(args...); });
  }

  // The handler for the element the reader stands on: the entry of its name as written, else
  // (for a prefixed name) the entry of its local name; none when there is neither.
  TwbXMLNodeHandlerPtr CreateHandler(TwbXmlReader& reader) const;
  const THandlerInfo* Find(std::string_view name) const;

private:
  struct TwbKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>()(key);
    }
  };
  std::unordered_map<std::string, THandlerInfo, TwbKeyHash, std::equal_to<>> FEntries;
};

} // namespace wv
