#pragma once
// An HTTP/1.1 request message: request line, header fields in the order they were set, and a
// body. The body and the serialised form are wiped when the message goes away, because a
// request may carry a password.

#include <string>
#include <utility>
#include <vector>

class HTTPMessage
{
public:
    // method "POST" or "GET"; path such as "/DevAPI".
    HTTPMessage(std::string method, std::string path);
    ~HTTPMessage();
    HTTPMessage(const HTTPMessage&) = delete;
    HTTPMessage& operator=(const HTTPMessage&) = delete;

    // Sets a header field, replacing one of the same name (compared ignoring case). Names or
    // values holding CR or LF are refused (false), so no caller can split the message.
    bool setHeaderFieldValue(const std::string& name, const std::string& value);
    // The value of a header field (name compared ignoring case), or NULL.
    const std::string* headerFieldValue(const std::string& name) const;
    void setBody(const void* bytes, size_t length);

    const std::string& method() const { return method_; }
    const std::string& path() const { return path_; }
    const std::vector<unsigned char>& body() const { return body_; }

    // Request line, "Name: value" lines, an empty line and the body. The caller wipes *out
    // with vSecureClear when done.
    void serialize(std::string* out) const;

private:
    std::string method_;
    std::string path_;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::vector<unsigned char> body_;
};
