#include "talbrix/assessment/translation.h"

#include <QString>
#include <QTranslator>

#include <cstdlib>
#include <memory>

// The compiled messages live in this library's resources; a static library
// must register them itself. Outside the namespace, as Q_INIT_RESOURCE
// requires.
static void RegisterCatalogue() { Q_INIT_RESOURCE(translations); }

namespace talbrix {
namespace {

// Where the program's resources hold the compiled catalogue.
constexpr const char* kChineseCatalogue = ":/i18n/talbrix-cli_zh_CN.qm";

std::unique_ptr<QTranslator>& Catalogue() {
  static std::unique_ptr<QTranslator> catalogue;
  return catalogue;
}

}  // namespace

std::string TrText::Str() const {
  std::string out;
  out.reserve(text_.size());
  for (std::size_t i = 0; i < text_.size(); ++i) {
    const char next = i + 1 < text_.size() ? text_[i + 1] : '\0';
    if (text_[i] == '%' && next >= '1' && next <= '9') {
      const auto index = static_cast<std::size_t>(next - '1');
      if (index < args_.size()) {
        out += args_[index];
        ++i;
        continue;
      }
    }
    out += text_[i];
  }
  return out;
}

TrText Tr(const char* context, const char* source) {
  if (const auto& catalogue = Catalogue()) {
    const QString translated = catalogue->translate(context, source);
    if (!translated.isEmpty()) return TrText(translated.toStdString());
  }
  return TrText(source);
}

TrText TrStored(const char* context, std::string_view source) {
  return Tr(context, std::string(source).c_str());
}

MessageLanguage LanguageFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read at start-up
    if (value == nullptr || *value == '\0') continue;
    return std::string_view(value).starts_with("zh") ? MessageLanguage::Chinese
                                                     : MessageLanguage::English;
  }
  return MessageLanguage::English;
}

bool ChineseMessages() { return Catalogue() != nullptr; }

bool SetMessageLanguage(MessageLanguage language) {
  auto& catalogue = Catalogue();
  if (language == MessageLanguage::English) {
    catalogue.reset();
    return true;
  }
  if (catalogue) return true;
  RegisterCatalogue();
  auto loaded = std::make_unique<QTranslator>();
  if (!loaded->load(QString::fromLatin1(kChineseCatalogue))) return false;
  catalogue = std::move(loaded);
  return true;
}

}  // namespace talbrix
