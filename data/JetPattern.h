#pragma once

#include <QString>
#include <cstddef>
#include <vector>

// A pattern of the Like operator with the Jet meaning: "*" any run of characters, "?" one character,
// "#" one digit, "[abc]" and "[a-z]" one character of the list, "[!abc]" one character not in it.
// Inside brackets "*", "?", "#" and "[" stand for themselves, so "[*]" and "[[]" match those
// characters. "%", "_", "!" and a "]" outside a list are plain characters. A "[" without its "]" makes
// a pattern that matches nothing. Case is ignored for every letter (ä = Ä, but ä ≠ a); blanks count,
// trailing ones included.
class CJetPattern
{
public:
    explicit CJetPattern(const QString& pattern);
    // The pattern as UTF-8, as SQLite hands it over.
    CJetPattern(const unsigned char* utf8, std::size_t length);

    bool Matches(const QString& text) const;
    bool Matches(const unsigned char* utf8, std::size_t length) const;

private:
    enum Kind { Literal, AnyChar, Digit, Star, List };
    struct Token
    {
        Kind kind;
        char32_t ch; // Literal: the folded character
        int nList;   // List: index into m_vLists
    };
    struct Range
    {
        char32_t from;
        char32_t to;
    };
    struct CharList
    {
        bool bNegated;
        std::vector<Range> ranges;
    };

    void Compile(const std::vector<char32_t>& pattern);
    bool TokenMatches(const Token& token, char32_t c) const;
    bool MatchFolded(const char32_t* text, std::size_t length) const;

    std::vector<Token> m_vTokens;
    std::vector<CharList> m_vLists;
    bool m_bMatchesNothing = false;
};

// The case folding used by Like and the text order: letters of any case become one.
char32_t JetFoldCase(char32_t c);
