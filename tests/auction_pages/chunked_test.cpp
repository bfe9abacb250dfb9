/*
 * Checks that the chunked reader `Lecteur` joins chunk data into one body and ends in the expected
 * state (`Complet`, `En_Cours` or `Illisible`) for a table of inputs. `Verifier` feeds each input
 * twice, once whole and once a byte at a time. A reader that keeps its place between calls must
 * reach the same state and body both ways. The cases cover hex case, extensions, trailers, bytes
 * after the end, unfinished input and malformed size lines.
 */
#include <gtest/gtest.h>

#include "auction_pages/chunked.h"

namespace {
using Fragments::Lecteur;

struct Cas {
    const char* nom;
    QByteArray recu;
    Lecteur::Etat etat;
    // Expected body, checked even for `Illisible`: "data longer than its size" keeps "ab" from
    // before the fault.
    QByteArray corps;
};

// The same bytes read all at once and one byte at a time give the same body and state.
void Verifier(const Cas& c) {
    // Step equal to the input's size means one call with everything; step 1 means one call per
    // byte.
    for (const qsizetype pas : {c.recu.size(), qsizetype(1)}) {
        Lecteur lecteur;
        // One body shared by every call, so the expected body is what all the slices together
        // leave in it.
        QByteArray corps;
        // The `max` with 1 keeps a zero step from looping forever.
        for (qsizetype i = 0; i < c.recu.size(); i += std::max<qsizetype>(pas, 1))
            lecteur.Lire(QByteArrayView(c.recu).sliced(i, std::min(pas, c.recu.size() - i)), corps);
        EXPECT_EQ(lecteur.Etat_Lecture(), c.etat) << c.nom << ", by " << pas;
        EXPECT_EQ(corps, c.corps) << c.nom << ", by " << pas;
    }
}
}  // namespace

TEST(ChunkedReader, JoinsTheChunks) {
    const Cas cas[] = {
        {"lower-case hex", "5\r\n<html\r\na\r\n>012345678\r\n0\r\n\r\n", Lecteur::Complet, "<html>012345678"},
        {"upper-case hex", "1F\r\n" + QByteArray(31, 'x') + "\r\n0\r\n\r\n", Lecteur::Complet, QByteArray(31, 'x')},
        {"extensions and trailers", "3;nom=val\r\nabc\r\n0;fin\r\nX-Trailer: 1\r\n\r\n", Lecteur::Complet, "abc"},
        {"bytes after the end are ignored", "1\r\na\r\n0\r\n\r\nzz\r\n", Lecteur::Complet, "a"},
        {"still coming", "4\r\nab", Lecteur::En_Cours, "ab"},
        {"not a size", "zz\r\nab\r\n", Lecteur::Illisible, ""},
        {"empty size line", "\r\nab\r\n", Lecteur::Illisible, ""},
        {"data longer than its size", "2\r\nabc\r\n0\r\n\r\n", Lecteur::Illisible, "ab"},
        {"size line without CR", "2\nab\r\n", Lecteur::Illisible, ""},
        {"negative size", "-1\r\n", Lecteur::Illisible, ""},
        {"endless size line", QByteArray(5000, '1'), Lecteur::Illisible, ""},
        // Only spaces and tabs are blanks, and only before an extension's ";".
        {"blanks before extensions", "3 ;a=b\r\nabc\r\n0\t;\r\n\r\n", Lecteur::Complet, "abc"},
        {"blank after the size", "3 \r\nabc\r\n0\r\n\r\n", Lecteur::Illisible, ""},
        {"blank before the size", " 3\r\nabc\r\n0\r\n\r\n", Lecteur::Illisible, ""},
        {"form feed after the size", "3\f\r\nabc\r\n0\r\n\r\n", Lecteur::Illisible, ""},
        {"vertical tab before the size", "\v3\r\nabc\r\n0\r\n\r\n", Lecteur::Illisible, ""},
        {"CR after the size", "3\r\r\nabc\r\n0\r\n\r\n", Lecteur::Illisible, ""},
        {"form feed before an extension", "3\f;a\r\nabc\r\n0\r\n\r\n", Lecteur::Illisible, ""},
        {"CR in an extension", "3;a\rb\r\nabc\r\n0\r\n\r\n", Lecteur::Illisible, ""},
    };
    for (const Cas& c : cas) Verifier(c);
}
