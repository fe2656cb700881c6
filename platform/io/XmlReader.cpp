/*
 * Wraps libxml2's pull reader so that a file is walked node by node. The constructor opens the
 * file, read() moves on, and the accessors look at the node it stopped on. Failures from opening,
 * from libxml2's callback and from the document type check meet in error_, where the first one
 * stays; done then keeps read() returning false.
 */
#include "platform/io/XmlReader.h"

#include <libxml/xmlreader.h>

#include <string>
#include <system_error>

namespace pimpo {

struct XmlReader::Impl {
    xmlTextReaderPtr reader = nullptr;
    std::string firstError;  // from libxml2's error callback, "line N: cause"
    bool done = false;
};

namespace {

// Called by libxml2 from within a read, with the Impl as its argument; read() turns the text into
// the LoadError afterwards. Only the first error is kept, since later ones are often its
// consequences.
void collectError(void* arg, xmlErrorPtr e) {
    auto* impl = static_cast<XmlReader::Impl*>(arg);
    if (e == nullptr || !impl->firstError.empty()) return;
    if (e->level < XML_ERR_ERROR) return;  // warnings do not stop the reader
    std::string message = e->message ? e->message : "malformed XML";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    impl->firstError = "line " + std::to_string(e->line) + ": " + message;
}

}  // namespace

XmlReader::XmlReader(const std::filesystem::path& file) : impl_(std::make_unique<Impl>()) {
    file_ = file.string();
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing; a directory
    // ends here too.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error_ = LoadError{file_, "", "no such file"};
        impl_->done = true;
        return;
    }
    xmlInitParser();
    // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD, XML_PARSE_DTDATTR or XML_PARSE_HUGE: entities stay
    // references, no DTD is fetched, and libxml2 keeps its size limits.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    impl_->reader = xmlReaderForFile(file_.c_str(), nullptr, options);
    if (impl_->reader == nullptr) {
        error_ = LoadError{file_, "", "cannot be opened as XML"};
        impl_->done = true;
        return;
    }
    // Impl lives on the heap and the reader is not copyable, so this pointer holds until the
    // destructor frees the reader.
    xmlTextReaderSetStructuredErrorHandler(impl_->reader, collectError, impl_.get());
}

XmlReader::~XmlReader() {
    if (impl_ && impl_->reader) xmlFreeTextReader(impl_->reader);
}

void XmlReader::fail(std::string message) {
    if (!error_) error_ = LoadError{file_, "", std::move(message)};
    impl_->done = true;
}

bool XmlReader::read() {
    if (impl_->done) return false;
    const int r = xmlTextReaderRead(impl_->reader);
    // Looked at before r, because the callback's message has the line and cause, while a negative
    // r alone gives only "malformed XML".
    if (!impl_->firstError.empty()) {
        fail(impl_->firstError);
        return false;
    }
    // The declaration precedes the root element, so reading stops before any content that could
    // refer to its entities.
    if (r == 1 && xmlTextReaderNodeType(impl_->reader) == XML_READER_TYPE_DOCUMENT_TYPE) {
        fail("line " + std::to_string(line()) +
             ": a document type declaration is not allowed (no DTDs or entities in layout files)");
        return false;
    }
    if (r == 1) return true;
    if (r < 0) fail("malformed XML");
    impl_->done = true;
    return false;
}

bool XmlReader::isStartElement(std::string_view name) const {
    if (impl_->done || impl_->reader == nullptr) return false;
    if (xmlTextReaderNodeType(impl_->reader) != XML_READER_TYPE_ELEMENT) return false;
    const xmlChar* n = xmlTextReaderConstName(impl_->reader);
    return n != nullptr && name == reinterpret_cast<const char*>(n);
}

std::string XmlReader::name() const {
    if (impl_->reader == nullptr) return {};
    const xmlChar* n = xmlTextReaderConstName(impl_->reader);
    return n ? reinterpret_cast<const char*>(n) : std::string();
}

std::optional<std::string> XmlReader::attribute(const std::string& name) const {
    if (impl_->done || impl_->reader == nullptr) return std::nullopt;
    xmlChar* v =
        xmlTextReaderGetAttribute(impl_->reader, reinterpret_cast<const xmlChar*>(name.c_str()));
    if (v == nullptr) return std::nullopt;
    std::string out(reinterpret_cast<const char*>(v));
    // libxml2 returns an allocated copy that the caller must free with its own function.
    xmlFree(v);
    return out;
}

int XmlReader::line() const {
    if (impl_->reader == nullptr) return 0;
    return xmlTextReaderGetParserLineNumber(impl_->reader);
}

}  // namespace pimpo
