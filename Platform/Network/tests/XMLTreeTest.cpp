// XML trees from the network: names as written, blank text dropped, and no DTD, external
// entity or network access whatever the document asks for.
#include "Network/XMLTree.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The result of the call is dropped because a refused document leaves the tree empty, which
// callers test with the tree's bool conversion.
XMLTree parse(const std::string& text)
{
    XMLTree tree;
    XMLTree::bCreateFromData(text.data(), text.size(), &tree);
    return tree;
}

// The document's element of that name (a DTD node may come first).
XMLTree rootNamed(const XMLTree& doc, const std::string& name)
{
    // Walks only the top level of the document and gives an empty tree when no node there has the
    // name.
    for (XMLTree n = doc.firstChild(); n; n = n.nextSibling()) {
        if (n.name() == name)
            return n;
    }
    return XMLTree();
}

std::string firstText(const XMLTree& element)
{
    XMLTree child = element.firstChild();
    return child.isText() ? child.content() : std::string("<none>");
}

} // namespace

TEST(XMLTree, KeepsQualifiedNamesAndDropsBlankText)
{
    XMLTree doc = parse("<?xml version=\"1.0\"?>\n<m:Root xmlns:m=\"urn:x\">\n  <A>one &amp; "
                        "two</A>\n  <p:B/>\n</m:Root>\n");
    ASSERT_TRUE(doc.isDocument());
    XMLTree root = doc.firstChild();
    ASSERT_TRUE(root.isElement());
    EXPECT_EQ(root.name(), "m:Root");
    // A newline and two spaces stand before A in the source; were blank text kept, this would be a
    // text node.
    XMLTree a = root.firstChild();
    EXPECT_EQ(a.name(), "A");
    // The &amp; must be decoded and joined with its neighbours into one text node, since firstText
    // reads just the first.
    EXPECT_EQ(firstText(a), "one & two");
    XMLTree b = a.nextSibling();
    EXPECT_EQ(b.name(), "p:B") << "an undeclared prefix stays part of the name";
    // The newline before the end tag must be gone too, or B would have a text sibling.
    EXPECT_FALSE(b.nextSibling());
    EXPECT_FALSE(b.firstChild());
}

TEST(XMLTree, NodesKeepTheirDocumentAlive)
{
    XMLTree inner;
    {
        XMLTree doc = parse("<R><S>kept</S></R>");
        // The doc handle and the temporary R node are gone after this scope, so inner alone has to
        // hold the document that its name and children live in.
        inner = doc.firstChild().firstChild();
    }
    EXPECT_EQ(inner.name(), "S");
    EXPECT_EQ(firstText(inner), "kept");
}

TEST(XMLTree, RefusesWhatIsNotXML)
{
    for (const char* text : {"", "not xml", "<a><b></a>", "<a>", "\x00\x01"}) {
        SCOPED_TRACE(text);
        XMLTree tree;
        EXPECT_FALSE(XMLTree::bCreateFromData(text, std::char_traits<char>::length(text), &tree));
        // The output stays empty after a refusal, which parse() relies on.
        EXPECT_FALSE(tree);
    }
}

TEST(XMLTree, NeverLoadsExternalEntitiesOrDTDs)
{
    std::string secret = std::string(QV_BINARY_DIR) + "/xmltree-secret.txt";
    // The temporary stream is destroyed at the end of this statement, so the text is written out
    // and the file closed before the parser could open it.
    std::ofstream(secret) << "TOPSECRET";
    std::string doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE R [<!ENTITY x SYSTEM \"file://" +
                      secret + "\">]>\n<R><V>&x;</V></R>";
    XMLTree tree = parse(doc);
    // Refusing the document and keeping an unexpanded reference both pass; only the file's text
    // inside V would fail.
    if (tree) {
        // Whatever node the reference became, the file's text never appears.
        XMLTree v = rootNamed(tree, "R").firstChild();
        EXPECT_EQ(v.name(), "V");
        EXPECT_EQ(firstText(v), "<none>");
    }
    // A DTD on a listening loopback port: the parser must never connect to fetch it.
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    // The port was left zero for bind to choose, so it has to be read back before it can go into
    // the URL.
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
    std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x.dtd";
    // Two ways to ask for a fetch: this document names an external DTD, the next declares an
    // external entity and uses it in its text.
    parse("<?xml version=\"1.0\"?>\n<!DOCTYPE R SYSTEM \"" + url + "\"><R><V>&y;</V></R>");
    parse("<?xml version=\"1.0\"?>\n<!DOCTYPE R [<!ENTITY z SYSTEM \"" + url +
          "\">]><R><V>&z;</V></R>");
    // A connection made during parsing would wait in the listen queue and be taken here. The
    // socket is non-blocking, so with an empty queue accept returns -1 at once; a blocking one
    // would hang whenever the parser behaves.
    EXPECT_LT(::accept(listener, nullptr, nullptr), 0) << "the parser connected to fetch a DTD";
    ::close(listener);
    std::remove(secret.c_str());
}

TEST(XMLTree, EntityAmplificationIsRefused)
{
    // Entity a holds 10 characters, b refers to it ten times for 100, c makes 1,000, and so on
    // tenfold up to k, all from a document of under a kilobyte.
    std::string doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE R [\n<!ENTITY a \"aaaaaaaaaa\">\n";
    char prev = 'a';
    for (char c = 'b'; c <= 'k'; ++c) {
        doc += std::string("<!ENTITY ") + c + " \"";
        for (int i = 0; i < 10; ++i)
            doc += std::string("&") + prev + ";";
        doc += "\">\n";
        // Each entity refers only to the one defined in the round before, so the nesting grows by
        // one level per letter.
        prev = c;
    }
    doc += "]>\n<R>&k;</R>";
    XMLTree tree = parse(doc);
    // Either refused, or the reference stays a reference: never ten billion bytes of text.
    if (tree) {
        EXPECT_EQ(firstText(rootNamed(tree, "R")), "<none>");
    }
}

TEST(XMLTree, MaskedCopyHidesTheWholeContentOfNamedElements)
{
    // Names without a prefix: "Key" must also match m:Key, as the prefix row checks.
    const char* const kNames[] = {"Key", "Word"};
    struct MaskCase
    {
        const char* name;
        std::string xml;
        bool copied;
        // Looked for only when a copy is made; the text in never is looked for in both outcomes.
        std::string contains;  // a piece the copy must hold
        std::string never;     // text the copy must not hold
    };
    // In the encoding row the byte E9 is an e with an acute accent in ISO-8859-1 and becomes C3 A9
    // in UTF-8, so both the kept and the hidden text are searched in the UTF-8 form. The DTD row
    // is well-formed XML, yet it must give no copy.
    const MaskCase kCases[] = {
        {"plain text", "<R><Key>k1</Key><Other>kept</Other></R>", true, "<Key>****</Key>", "k1"},
        {"CDATA", "<R><Key><![CDATA[k2]]></Key></R>", true, "<Key>****</Key>", "k2"},
        {"a comment first", "<R><Word><!-- c -->k3</Word></R>", true, "<Word>****</Word>", "k3"},
        {"child elements", "<R><Word><V>k4</V></Word></R>", true, "<Word>****</Word>", "k4"},
        {"any prefix", "<m:R xmlns:m=\"urn:m\"><m:Key>k5</m:Key></m:R>", true,
         "<m:Key>****</m:Key>", "k5"},
        {"empty stays empty", "<R><Key/><Other>kept</Other></R>", true, "<Other>kept</Other>",
         "****"},
        {"another encoding declared: the copy is UTF-8",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R><Key>k\xE9</Key><O>caf\xE9</O></R>",
         true, "<O>caf\xC3\xA9</O>", "k\xC3\xA9"},
        {"an entity of a DTD", "<!DOCTYPE R [<!ENTITY e \"k6\">]><R><Other>&e;</Other></R>",
         false, "", "k6"},
        {"no XML", "Key=k7 <R>", false, "", "k7"},
    };
    for (const MaskCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Starts out non-empty so that a refusal which forgets to clear the output is noticed.
        std::string copy = "stale";
        // The 2 is the number of entries in kNames and has to change with it.
        EXPECT_EQ(bXMLCopyWithMaskedElements(c.xml.data(), c.xml.size(), kNames, 2, "****", &copy),
                  c.copied);
        if (c.copied) {
            EXPECT_NE(copy.find(c.contains), std::string::npos) << copy;
        } else {
            EXPECT_EQ(copy, "");
        }
        EXPECT_EQ(copy.find(c.never), std::string::npos) << copy;
    }
}
