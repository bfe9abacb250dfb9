-- The auction database delivered with the program (Pivex.pvx), built from this file.
-- A user's database is never built again: a column added here must also be listed in
-- schema_growth.cpp, which adds it in place to a database of an earlier schema.
-- Date columns are declared DATETIME and hold "yyyy-mm-dd hh:mm:ss"; the triggers pass every
-- value written into them through CDate (registered by the program's DAO layer), so a quoted
-- day-first date such as '25/12/2006 14:05:09' is stored as a date-time and a value that is
-- no date makes the statement fail.

CREATE TABLE Config (
    id INTEGER PRIMARY KEY,
    date_heure_ebay DATETIME,
    date_heure_system DATETIME,
    Secondes_Avant_Rafraichir INTEGER,
    Rafraichir_Encheres_Au_Demarrage INTEGER,
    Telechargement_Images_Encheres INTEGER,
    Avertir_Fin_Enchere INTEGER,
    Confirmer_Reduire_Pivex INTEGER,
    -- The warnings every new auction starts with (the settings window), besides the end
    -- notice above: seconds before the end (-1: none) and the notice of each new bid (1/-1).
    Avertir_Secondes_Avant_Fin_Enchere INTEGER DEFAULT -1,
    Avertir_A_Chaque_Nouvelle_Enchere INTEGER DEFAULT -1
);

CREATE TABLE Enchere (
    Numero_Objet TEXT NOT NULL PRIMARY KEY,
    Titre_Enchere TEXT DEFAULT '',
    Nombre_Encheres INTEGER DEFAULT 0,
    Enchere_En_Cours REAL DEFAULT 0,
    Fin_Enchere DATETIME,
    Montant_Achat_Immediat REAL DEFAULT 0,
    Pays_Site_Ebay INTEGER DEFAULT 0,
    Statut_Enchere INTEGER DEFAULT 0,
    Pseudo_Vendeur TEXT DEFAULT '',
    Profil_Evaluation INTEGER DEFAULT 0,
    Evaluations_Positives REAL DEFAULT 0,
    Power_Seller INTEGER DEFAULT 0,
    Devise_Enchere INTEGER DEFAULT 0,
    Montant_Devise_Enchere_En_Cours REAL DEFAULT 0,
    Montant_Devise_Achat_Immediat REAL DEFAULT 0,
    Avertir_Secondes_Avant_Fin_Enchere INTEGER DEFAULT -1,
    Avertir_Si_Enchere_Depasse_Montant REAL DEFAULT -1,
    Avertir_Si_Prix_Max_Depasse INTEGER DEFAULT -1,
    Avertir_A_Chaque_Nouvelle_Enchere INTEGER DEFAULT -1,
    Avertir_Fin_Enchere INTEGER DEFAULT -1,
    Enchere_Minimum REAL DEFAULT 0,
    Enchere_Ebay_Motors INTEGER DEFAULT -1,
    Commentaire_Enchere TEXT DEFAULT '',
    Frais_Livraison REAL DEFAULT 0,
    Meilleur_Encherisseur TEXT DEFAULT '',
    Prix_Max REAL DEFAULT 0,
    Choix_Nombre_Secondes INTEGER DEFAULT -1,
    Declenchement_Enchere INTEGER DEFAULT 0
);
CREATE INDEX Enchere_Par_Fin ON Enchere (Fin_Enchere);

CREATE TABLE Enchere_Terminee (
    Numero_Objet TEXT NOT NULL,
    Fin_Enchere DATETIME,
    Titre_Enchere TEXT DEFAULT '',
    Statut_Enchere INTEGER DEFAULT 0,
    Pays_Site_Ebay INTEGER DEFAULT 0
);
CREATE INDEX Enchere_Terminee_Par_Numero ON Enchere_Terminee (Numero_Objet);
CREATE INDEX Enchere_Terminee_Par_Fin ON Enchere_Terminee (Fin_Enchere);

CREATE TABLE Infos_Demo (
    ID INTEGER PRIMARY KEY,
    Compte_Ebay TEXT,
    Mail_Utilisateur TEXT DEFAULT '',
    Recevoir_Publicite_Utilisateur INTEGER DEFAULT 0
);

-- ---- date columns -----------------------------------------------------------------

CREATE TRIGGER Config_Dates_Insert AFTER INSERT ON Config
WHEN NEW.date_heure_ebay IS NOT CDate(NEW.date_heure_ebay) OR NEW.date_heure_system IS NOT CDate(NEW.date_heure_system)
BEGIN
    UPDATE Config SET date_heure_ebay = CDate(NEW.date_heure_ebay), date_heure_system = CDate(NEW.date_heure_system)
    WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Config_Dates_Update AFTER UPDATE OF date_heure_ebay, date_heure_system ON Config
WHEN NEW.date_heure_ebay IS NOT CDate(NEW.date_heure_ebay) OR NEW.date_heure_system IS NOT CDate(NEW.date_heure_system)
BEGIN
    UPDATE Config SET date_heure_ebay = CDate(NEW.date_heure_ebay), date_heure_system = CDate(NEW.date_heure_system)
    WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Enchere_Fin_Insert AFTER INSERT ON Enchere
WHEN NEW.Fin_Enchere IS NOT CDate(NEW.Fin_Enchere)
BEGIN
    UPDATE Enchere SET Fin_Enchere = CDate(NEW.Fin_Enchere) WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Enchere_Fin_Update AFTER UPDATE OF Fin_Enchere ON Enchere
WHEN NEW.Fin_Enchere IS NOT CDate(NEW.Fin_Enchere)
BEGIN
    UPDATE Enchere SET Fin_Enchere = CDate(NEW.Fin_Enchere) WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Enchere_Terminee_Fin_Insert AFTER INSERT ON Enchere_Terminee
WHEN NEW.Fin_Enchere IS NOT CDate(NEW.Fin_Enchere)
BEGIN
    UPDATE Enchere_Terminee SET Fin_Enchere = CDate(NEW.Fin_Enchere) WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER Enchere_Terminee_Fin_Update AFTER UPDATE OF Fin_Enchere ON Enchere_Terminee
WHEN NEW.Fin_Enchere IS NOT CDate(NEW.Fin_Enchere)
BEGIN
    UPDATE Enchere_Terminee SET Fin_Enchere = CDate(NEW.Fin_Enchere) WHERE rowid = NEW.rowid;
END;

-- ---- the settings row ----------------------------------------------------------------
-- 01/01/1900 01:01:01 in date_heure_ebay tells the start-up that no eBay time was ever stored.

INSERT INTO Config (id, date_heure_ebay, date_heure_system, Secondes_Avant_Rafraichir,
                    Rafraichir_Encheres_Au_Demarrage, Telechargement_Images_Encheres,
                    Avertir_Fin_Enchere, Confirmer_Reduire_Pivex)
VALUES (1, '01/01/1900 01:01:01', '01/01/1900 01:01:01', -1, 1, 1, 1, 1);
