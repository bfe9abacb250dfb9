#pragma once
// The plainest fast repair of UTF-8 read as Windows-1252, the reference the program's repair is
// timed beside: one pass over the text, each broken group looked up in a table of what it
// becomes (built from the program's own list of replacements, the first one listed winning),
// the result written into a new text. It gives the program's result wherever no replacement
// makes a text that another one then replaces (a text garbled twice); it is a measure of the
// work, not a second implementation.
#include <QString>
#include <array>
#include <vector>

#include "foundations/text_repair.h"

class Reparation_Une_Passe {
public:
    Reparation_Une_Passe() {
        for (auto& t : deux_) t.fill(0);
        for (const auto& [cherche, remplace] : Gestion_Application::Etapes_Correction_UTF8()) {
            const char16_t c0 = cherche.at(0).unicode();
            const char16_t r = remplace.at(0).unicode();
            if (cherche.size() == 1) {
                if (!seule_[Indice(c0)]) seule_[Indice(c0)] = r;
            } else if (cherche.size() == 2) {
                const char16_t c1 = cherche.at(1).unicode();
                char16_t& case_table = c1 < 0x100 ? deux_[Indice(c0)][c1] : Autre(c0, c1);
                if (!case_table) case_table = r;
            } else {
                trois_.push_back({c0, cherche.at(1).unicode(), cherche.at(2).unicode(), r});
            }
        }
    }

    QString operator()(const QString& texte) const {
        const qsizetype n = texte.size();
        const char16_t* s = reinterpret_cast<const char16_t*>(texte.constData());
        QString sortie(n, Qt::Uninitialized);
        char16_t* o = reinterpret_cast<char16_t*>(sortie.data());
        qsizetype ecrit = 0;
        for (qsizetype i = 0; i < n;) {
            const char16_t c = s[i];
            const int k = Indice(c);
            if (k < 0) {
                o[ecrit++] = c;
                ++i;
                continue;
            }
            const char16_t c1 = i + 1 < n ? s[i + 1] : 0;
            char16_t r = c1 < 0x100 ? deux_[k][c1] : Trouver_Autre(c, c1);
            if (r) {
                o[ecrit++] = r;
                i += 2;
                continue;
            }
            if (i + 2 < n) {
                for (const auto& t : trois_)
                    if (t[0] == c && t[1] == c1 && t[2] == s[i + 2]) r = t[3];
                if (r) {
                    o[ecrit++] = r;
                    i += 3;
                    continue;
                }
            }
            o[ecrit++] = seule_[k] ? seule_[k] : c;
            ++i;
        }
        sortie.resize(ecrit);
        return sortie;
    }

private:
    static int Indice(char16_t c) {
        switch (c) {
        case 0xC2:
            return 0;
        case 0xC3:
            return 1;
        case 0xE0:
            return 2;
        case 0xE2:
            return 3;
        default:
            return -1;
        }
    }
    char16_t& Autre(char16_t c0, char16_t c1) {
        autres_.push_back({c0, c1, 0});
        return autres_.back()[2];
    }
    char16_t Trouver_Autre(char16_t c0, char16_t c1) const {
        for (const auto& a : autres_)
            if (a[0] == c0 && a[1] == c1) return a[2];
        return 0;
    }

    std::array<std::array<char16_t, 256>, 4> deux_{};
    std::array<char16_t, 4> seule_{};
    std::vector<std::array<char16_t, 3>> autres_;
    std::vector<std::array<char16_t, 4>> trois_;
};
