// Build steps for the auction database.
//   pivex_make_database <schema.sql> <Pivex.pvx>
//       creates a fresh encrypted database from the schema file;
//   pivex_make_database --install <fresh Pivex.pvx> <program's Pivex.pvx>
//       gives the program its database: a copy of the fresh one when it has none, else its own
//       database brought up to the present schema in place. A database that holds a user's
//       auctions is never replaced.
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include "foundations/store/dao.h"
#include "foundations/store/database.h"
#include "foundations/store/schema_growth.h"

namespace {

int Creer(const QString& fichier_schema, const QString& cible, QTextStream& err) {
    QFile schema(fichier_schema);
    if (!schema.open(QIODevice::ReadOnly)) {
        err << "cannot read " << fichier_schema << "\n";
        return 1;
    }
    const QString script = QString::fromUtf8(schema.readAll());
    const QString provisoire = cible + QStringLiteral(".tmp");
    QFile::remove(provisoire);
    try {
        auto base = Dao::Database::CreateDatabase(provisoire, Gestion_BDD::Mot_De_Passe_Base);
        base->ExecuteScript(script);
        base->Close();
        // Check the result opens as the program opens it.
        Dao::Database::OpenDatabase(provisoire, Gestion_BDD::Mot_De_Passe_Base)->Close();
    } catch (const Dao::Erreur& e) {
        err << "pivex_make_database: " << e.Description() << "\n";
        QFile::remove(provisoire);
        return 1;
    }
    QFile::remove(cible);
    if (!QFile::rename(provisoire, cible)) {
        err << "cannot write " << cible << "\n";
        return 1;
    }
    return 0;
}

int Installer(const QString& fraiche, const QString& cible, QTextStream& err) {
    if (!QFile::exists(cible)) {
        const QString provisoire = cible + QStringLiteral(".tmp");
        QFile::remove(provisoire);
        if (!QFile::copy(fraiche, provisoire) || !QFile::rename(provisoire, cible)) {
            QFile::remove(provisoire);
            err << "cannot write " << cible << "\n";
            return 1;
        }
    } else {
        try {
            auto base = Dao::Database::OpenDatabase(cible, Gestion_BDD::Mot_De_Passe_Base);
            Gestion_BDD::Mettre_A_Niveau_Schema(*base);
            base->Close();
        } catch (const Dao::Erreur& e) {
            err << "pivex_make_database: " << cible << ": " << e.Description() << " (left as it is)\n";
            return 1;
        }
    }
    // Up to date now, even when nothing had to change: the build need not come back to it.
    QFile f(cible);
    if (f.open(QIODevice::ReadWrite)) f.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() == 4 && args[1] == QLatin1String("--install")) return Installer(args[2], args[3], err);
    if (args.size() == 3) return Creer(args[1], args[2], err);
    err << "usage: pivex_make_database <schema.sql> <database file>\n"
           "       pivex_make_database --install <fresh database> <program's database>\n";
    return 2;
}
