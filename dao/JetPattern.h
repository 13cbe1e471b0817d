#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <utility>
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

    // A run of tokens between two stars, each taking one character, with what the search for it
    // needs: for every ASCII character the tokens it fits (one bit per token), the tokens that fit any
    // character, and where the others sit.
    struct Segment
    {
        std::size_t nFirst = 0;
        std::size_t nLength = 0;
        std::size_t nWords = 0;
        std::vector<std::uint64_t> vAscii;                       // 128 × nWords
        std::vector<std::uint64_t> vAny;                         // nWords
        std::vector<std::pair<char32_t, std::size_t>> vLiterals; // characters beyond ASCII, sorted
        std::vector<std::size_t> vLists;
    };

    void Compile(const std::vector<char32_t>& pattern);
    void AddSegment(std::size_t nFirst, std::size_t nEnd);
    bool TokenMatches(const Token& token, char32_t c) const;
    bool MatchesAt(const Segment& segment, const char32_t* text) const;
    void MaskOf(const Segment& segment, char32_t c, std::uint64_t* mask) const;
    std::size_t Find(const Segment& segment, const char32_t* text, std::size_t from, std::size_t to) const;
    bool MatchFolded(const char32_t* text, std::size_t length) const;

    std::vector<Token> m_vTokens;
    std::vector<CharList> m_vLists;
    std::vector<Segment> m_vSegments;
    bool m_bHasStar = false;
    std::size_t m_nMinLength = 0;
    bool m_bMatchesNothing = false;
};

// The case folding used by Like and the text order: letters of any case become one.
char32_t JetFoldCase(char32_t c);
