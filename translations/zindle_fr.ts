<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>The game belongs to its author. This app is only a launcher: it downloads the game and the official Godot engine to your Mac and starts them.</source>
        <translation>Le jeu appartient à son auteur. Cette application n&apos;est qu&apos;un lanceur&#xa0;: elle télécharge le jeu et le moteur Godot officiel sur votre Mac, puis les démarre.</translation>
    </message>
    <message>
        <source>The game belongs to its author. This app is only a launcher: it downloads the game and the official Godot engine to your computer and starts them.</source>
        <translation>Le jeu appartient à son auteur. Cette application n&apos;est qu&apos;un lanceur&#xa0;: elle télécharge le jeu et le moteur Godot officiel sur votre ordinateur, puis les démarre.</translation>
    </message>
    <message>
        <source>Unlicense (public domain), per the repository</source>
        <translation>Unlicense (domaine public), selon le dépôt</translation>
    </message>
    <message>
        <source>About 3D Zindle</source>
        <translation>À propos de 3D Zindle</translation>
    </message>
    <message>
        <source>3D Zindle %1. Licence of the launcher: %2.</source>
        <translation>3D Zindle %1. Licence du lanceur&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The game &quot;Grix&quot; is made by pelorin (GitHub user). Licence: %1.</source>
        <translation>Le jeu «&#xa0;Grix&#xa0;» a été créé par pelorin (utilisateur GitHub). Licence&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The game&apos;s logo and fonts are trademarks of their holder.</source>
        <extracomment>Follows the sentence that says what the launcher is and is not, with a space between.</extracomment>
        <translation>Le logo et les polices du jeu sont des marques de leur détenteur.</translation>
    </message>
    <message>
        <source>Godot Engine is free software under the MIT licence (godotengine.org).</source>
        <translation>Godot Engine est un logiciel libre sous licence MIT (godotengine.org).</translation>
    </message>
    <message>
        <source>Based on %1, Unlicense.</source>
        <translation>Basé sur %1, sous licence Unlicense.</translation>
    </message>
    <message>
        <source>Nothing is sent anywhere; the app only downloads the game from GitHub and the engine from godotengine/godot releases.</source>
        <translation>Rien n&apos;est envoyé nulle part&#xa0;; l&apos;application se contente de télécharger le jeu depuis GitHub et le moteur depuis les versions publiées de godotengine/godot.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>AppState</name>
    <message>
        <source>Not downloaded</source>
        <translation>Non téléchargé</translation>
    </message>
    <message>
        <source>Downloading: %1</source>
        <translation>Téléchargement&#xa0;: %1</translation>
    </message>
    <message>
        <source>Setting up: %1</source>
        <translation>En cours&#xa0;: %1</translation>
    </message>
    <message>
        <source>Needs something: %1</source>
        <translation>Action requise&#xa0;: %1</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Starting the game…</source>
        <translation>Démarrage du jeu…</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>En jeu</translation>
    </message>
    <message>
        <source>Setup not finished</source>
        <translation>Installation inachevée</translation>
    </message>
</context>
<context>
    <name>ByteCount</name>
    <message>
        <source>%1/s</source>
        <translation>%1/s</translation>
    </message>
</context>
<context>
    <name>Checksum</name>
    <message>
        <source>The engine checksum list download timed out.</source>
        <translation>Le délai de téléchargement de la liste des sommes de contrôle du moteur a expiré.</translation>
    </message>
    <message>
        <source>Could not get the engine checksum list (error %1).</source>
        <translation>Impossible d&apos;obtenir la liste des sommes de contrôle du moteur (erreur %1).</translation>
    </message>
    <message>
        <source>the engine checksum list&apos;s address</source>
        <translation>l&apos;adresse de la liste des sommes de contrôle du moteur</translation>
    </message>
    <message>
        <source>The engine checksum list is too large.</source>
        <translation>La liste des sommes de contrôle du moteur est trop grande.</translation>
    </message>
    <message>
        <source>Bad checksum address.</source>
        <translation>Adresse des sommes de contrôle non valide.</translation>
    </message>
    <message>
        <source>The checksum list has no entry for %1.</source>
        <translation>La liste des sommes de contrôle n&apos;a aucune entrée pour %1.</translation>
    </message>
</context>
<context>
    <name>Controls</name>
    <message>
        <source>Accelerate</source>
        <translation>Accélérer</translation>
    </message>
    <message>
        <source>Brake / reverse</source>
        <translation>Freiner / marche arrière</translation>
    </message>
    <message>
        <source>Steer left</source>
        <translation>Tourner à gauche</translation>
    </message>
    <message>
        <source>Steer right</source>
        <translation>Tourner à droite</translation>
    </message>
    <message>
        <source>Change camera</source>
        <translation>Changer de caméra</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Sélectionner</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Maj</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Meta</source>
        <translation>Méta</translation>
    </message>
    <message>
        <source>left stick left</source>
        <translation>stick gauche vers la gauche</translation>
    </message>
    <message>
        <source>left stick right</source>
        <translation>stick gauche vers la droite</translation>
    </message>
    <message>
        <source>left stick up</source>
        <translation>stick gauche vers le haut</translation>
    </message>
    <message>
        <source>left stick down</source>
        <translation>stick gauche vers le bas</translation>
    </message>
    <message>
        <source>right stick left</source>
        <translation>stick droit vers la gauche</translation>
    </message>
    <message>
        <source>right stick right</source>
        <translation>stick droit vers la droite</translation>
    </message>
    <message>
        <source>right stick up</source>
        <translation>stick droit vers le haut</translation>
    </message>
    <message>
        <source>right stick down</source>
        <translation>stick droit vers le bas</translation>
    </message>
    <message>
        <source>gamepad left trigger</source>
        <translation>gâchette gauche de la manette</translation>
    </message>
    <message>
        <source>gamepad right trigger</source>
        <translation>gâchette droite de la manette</translation>
    </message>
    <message>
        <source>gamepad axis %1</source>
        <translation>axe %1 de la manette</translation>
    </message>
    <message>
        <source>gamepad %1</source>
        <translation>%1 (manette)</translation>
    </message>
    <message>
        <source>left shoulder</source>
        <translation>bouton latéral gauche</translation>
    </message>
    <message>
        <source>right shoulder</source>
        <translation>bouton latéral droit</translation>
    </message>
    <message>
        <source>left trigger</source>
        <translation>gâchette gauche</translation>
    </message>
    <message>
        <source>right trigger</source>
        <translation>gâchette droite</translation>
    </message>
    <message>
        <source>left stick press</source>
        <translation>clic du stick gauche</translation>
    </message>
    <message>
        <source>right stick press</source>
        <translation>clic du stick droit</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>D-pad up</source>
        <translation>croix directionnelle haut</translation>
    </message>
    <message>
        <source>D-pad down</source>
        <translation>croix directionnelle bas</translation>
    </message>
    <message>
        <source>D-pad left</source>
        <translation>croix directionnelle gauche</translation>
    </message>
    <message>
        <source>D-pad right</source>
        <translation>croix directionnelle droite</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>misc button</source>
        <translation>bouton divers</translation>
    </message>
    <message>
        <source>paddle %1</source>
        <translation>palette %1</translation>
    </message>
    <message>
        <source>touchpad</source>
        <translation>pavé tactile</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Échap</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Backtab</source>
        <translation>Maj+Tab</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Retour arrière</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Keypad Enter</source>
        <translation>Entrée (pavé num.)</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Inser</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Suppr</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Print Screen</source>
        <translation>Impr. écran</translation>
    </message>
    <message>
        <source>SysRq</source>
        <translation>Syst</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Left arrow</source>
        <translation>Flèche gauche</translation>
    </message>
    <message>
        <source>Up arrow</source>
        <translation>Flèche haut</translation>
    </message>
    <message>
        <source>Right arrow</source>
        <translation>Flèche droite</translation>
    </message>
    <message>
        <source>Down arrow</source>
        <translation>Flèche bas</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Page préc.</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Page suiv.</translation>
    </message>
    <message>
        <source>Caps Lock</source>
        <translation>Verr. Maj</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Verr. Num</translation>
    </message>
    <message>
        <source>Scroll Lock</source>
        <translation>Arrêt défil.</translation>
    </message>
    <message>
        <source>Keypad *</source>
        <translation>* (pavé num.)</translation>
    </message>
    <message>
        <source>Keypad /</source>
        <translation>/ (pavé num.)</translation>
    </message>
    <message>
        <source>Keypad -</source>
        <translation>- (pavé num.)</translation>
    </message>
    <message>
        <source>Keypad .</source>
        <translation>. (pavé num.)</translation>
    </message>
    <message>
        <source>Keypad +</source>
        <translation>+ (pavé num.)</translation>
    </message>
    <message>
        <source>Keypad %1</source>
        <translation>%1 (pavé num.)</translation>
    </message>
    <message>
        <source>Launch %1</source>
        <translation>Lancer %1</translation>
    </message>
    <message>
        <source>Left Super</source>
        <translation>Super gauche</translation>
    </message>
    <message>
        <source>Right Super</source>
        <translation>Super droite</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Left Hyper</source>
        <translation>Hyper gauche</translation>
    </message>
    <message>
        <source>Right Hyper</source>
        <translation>Hyper droite</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Left Direction</source>
        <translation>Direction gauche</translation>
    </message>
    <message>
        <source>Right Direction</source>
        <translation>Direction droite</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Volume Down</source>
        <translation>Volume bas</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Sourdine</translation>
    </message>
    <message>
        <source>Volume Up</source>
        <translation>Volume haut</translation>
    </message>
    <message>
        <source>Bass Boost</source>
        <translation>Amplification des basses</translation>
    </message>
    <message>
        <source>Bass Up</source>
        <translation>Basses plus</translation>
    </message>
    <message>
        <source>Bass Down</source>
        <translation>Basses moins</translation>
    </message>
    <message>
        <source>Treble Up</source>
        <translation>Aigus plus</translation>
    </message>
    <message>
        <source>Treble Down</source>
        <translation>Aigus moins</translation>
    </message>
    <message>
        <source>Media Play</source>
        <translation>Lecture (média)</translation>
    </message>
    <message>
        <source>Media Stop</source>
        <translation>Arrêt (média)</translation>
    </message>
    <message>
        <source>Previous Track</source>
        <translation>Piste précédente</translation>
    </message>
    <message>
        <source>Next Track</source>
        <translation>Piste suivante</translation>
    </message>
    <message>
        <source>Media Record</source>
        <translation>Enregistrement (média)</translation>
    </message>
    <message>
        <source>Home Page</source>
        <translation>Page d&apos;accueil</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Standby</source>
        <translation>Veille</translation>
    </message>
    <message>
        <source>Open URL</source>
        <translation>Ouvrir une adresse</translation>
    </message>
    <message>
        <source>Launch Mail</source>
        <translation>Lancer la messagerie</translation>
    </message>
    <message>
        <source>Launch Media</source>
        <translation>Lancer le lecteur multimédia</translation>
    </message>
    <message>
        <source>F%1</source>
        <translation>F%1</translation>
    </message>
    <message>
        <source>Hyper</source>
        <translation>Hyper</translation>
    </message>
    <message>
        <source>Globe</source>
        <translation>Globe</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Clavier</translation>
    </message>
    <message>
        <source>Eisu</source>
        <translation>Eisu</translation>
    </message>
    <message>
        <source>Kana</source>
        <translation>Kana</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Apostrophe</source>
        <translation>Apostrophe</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Virgule</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>Moins</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Slash</source>
        <translation>Barre oblique</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Point-virgule</translation>
    </message>
    <message>
        <source>Backslash</source>
        <translation>Barre oblique inverse</translation>
    </message>
    <message>
        <source>Backtick</source>
        <translation>Accent grave</translation>
    </message>
    <message>
        <source>No-break space</source>
        <translation>Espace insécable</translation>
    </message>
    <message>
        <source>Soft hyphen</source>
        <translation>Trait d&apos;union conditionnel</translation>
    </message>
    <message>
        <source>button %1</source>
        <translation>bouton %1</translation>
    </message>
    <message>
        <source>left mouse button</source>
        <translation>bouton gauche de la souris</translation>
    </message>
    <message>
        <source>right mouse button</source>
        <translation>bouton droit de la souris</translation>
    </message>
    <message>
        <source>middle mouse button</source>
        <translation>bouton du milieu de la souris</translation>
    </message>
    <message>
        <source>mouse wheel up</source>
        <translation>molette vers le haut</translation>
    </message>
    <message>
        <source>mouse wheel down</source>
        <translation>molette vers le bas</translation>
    </message>
    <message>
        <source>mouse wheel left</source>
        <translation>molette vers la gauche</translation>
    </message>
    <message>
        <source>mouse wheel right</source>
        <translation>molette vers la droite</translation>
    </message>
    <message>
        <source>mouse back button</source>
        <translation>bouton Précédent de la souris</translation>
    </message>
    <message>
        <source>mouse forward button</source>
        <translation>bouton Suivant de la souris</translation>
    </message>
    <message>
        <source>mouse button %1</source>
        <translation>bouton %1 de la souris</translation>
    </message>
</context>
<context>
    <name>Desktop</name>
    <message>
        <source>The folder could not be opened</source>
        <translation>Impossible d&apos;ouvrir le dossier</translation>
    </message>
    <message>
        <source>Nothing on this computer could open the folder (no file manager answered). It is here:

%1</source>
        <translation>Aucun programme de cet ordinateur n&apos;a pu ouvrir le dossier (aucun gestionnaire de fichiers n&apos;a répondu). Il se trouve ici&#xa0;:

%1</translation>
    </message>
    <message>
        <source>The page could not be opened</source>
        <translation>Impossible d&apos;ouvrir la page</translation>
    </message>
    <message>
        <source>Nothing on this computer could open the address (no web browser answered). Copy it into a web browser:

%1</source>
        <translation>Aucun programme de cet ordinateur n&apos;a pu ouvrir l&apos;adresse (aucun navigateur web n&apos;a répondu). Copiez-la dans un navigateur web&#xa0;:

%1</translation>
    </message>
</context>
<context>
    <name>Download</name>
    <message>
        <source>The address %1 is refused: downloads need HTTPS (plain HTTP only to this computer).</source>
        <translation>L&apos;adresse %1 est refusée&#xa0;: les téléchargements exigent HTTPS (le HTTP simple n&apos;est permis que vers cet ordinateur).</translation>
    </message>
    <message>
        <source>The server redirected the download from HTTPS to the unprotected address %1, which is refused.</source>
        <translation>Le serveur a redirigé le téléchargement de HTTPS vers l&apos;adresse non protégée %1, ce qui est refusé.</translation>
    </message>
    <message>
        <source>Check that this computer is online, then try again.</source>
        <translation>Vérifiez que cet ordinateur est connecté à Internet, puis réessayez.</translation>
    </message>
    <message>
        <source> (%1)</source>
        <extracomment>The system&apos;s reason for a failure, inside a sentence: &quot; (Connection refused)&quot;.</extracomment>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>The address of %1 could not be found%2.</source>
        <translation>L&apos;adresse de %1 est introuvable%2.</translation>
    </message>
    <message>
        <source>The connection to %1 was refused%2. Check that this computer is online and that no firewall or proxy blocks the connection, then try again.</source>
        <translation>La connexion à %1 a été refusée%2. Vérifiez que cet ordinateur est connecté à Internet et qu&apos;aucun pare-feu ni proxy ne bloque la connexion, puis réessayez.</translation>
    </message>
    <message>
        <source>The secure connection to %1 could not be verified%2. Install the system&apos;s CA certificates (the package ca-certificates); behind a proxy that intercepts secure connections, add the proxy&apos;s certificate to them. Then try again.</source>
        <translation>La connexion sécurisée à %1 n&apos;a pas pu être vérifiée%2. Installez les certificats d&apos;autorité du système (le paquet ca-certificates)&#xa0;; derrière un proxy qui intercepte les connexions sécurisées, ajoutez-y le certificat du proxy. Puis réessayez.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost%2.</source>
        <translation>La connexion à %1 a été perdue%2.</translation>
    </message>
    <message>
        <source>The proxy on the way to %1 failed%2. Check the proxy settings (https_proxy), then try again.</source>
        <translation>Le proxy sur le chemin de %1 a échoué%2. Vérifiez les paramètres du proxy (https_proxy), puis réessayez.</translation>
    </message>
    <message>
        <source>The download from %1 failed%2.</source>
        <translation>Le téléchargement depuis %1 a échoué%2.</translation>
    </message>
    <message>
        <source>%1 was too slow or sent nothing.</source>
        <translation>%1 était trop lent ou n&apos;a rien envoyé.</translation>
    </message>
    <message>
        <source>%1 no longer exists on %2; a newer version of 3D Zindle may know where it moved.</source>
        <translation>%1 n&apos;existe plus sur %2&#xa0;; une version plus récente de 3D Zindle saura peut-être où elle a été déplacée.</translation>
    </message>
    <message>
        <source>%1 refused; try again later.</source>
        <translation>%1 a refusé&#xa0;; réessayez plus tard.</translation>
    </message>
    <message>
        <source>%1 has a problem of its own; try again later.</source>
        <translation>%1 rencontre un problème de son côté&#xa0;; réessayez plus tard.</translation>
    </message>
    <message>
        <source>%1 did not accept the request; try again later.</source>
        <translation>%1 n&apos;a pas accepté la requête&#xa0;; réessayez plus tard.</translation>
    </message>
    <message>
        <source>The connection to %1 closed before the download was complete. Check that this computer is online, then try again.</source>
        <translation>La connexion à %1 s&apos;est fermée avant la fin du téléchargement. Vérifiez que cet ordinateur est connecté à Internet, puis réessayez.</translation>
    </message>
    <message>
        <source>The server sent a part of the file that was not asked for.</source>
        <translation>Le serveur a envoyé une partie du fichier qui n&apos;était pas demandée.</translation>
    </message>
    <message>
        <source>The server sent more than the %1 it announced for the file.</source>
        <translation>Le serveur a envoyé plus que les %1 annoncés pour le fichier.</translation>
    </message>
    <message>
        <source>The server answered with error %1.</source>
        <translation>Le serveur a répondu par l&apos;erreur %1.</translation>
    </message>
    <message>
        <source>The download could not be moved to %1: %2</source>
        <translation>Le téléchargement n&apos;a pas pu être déplacé vers %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>the file&apos;s address</source>
        <translation>l&apos;adresse du fichier</translation>
    </message>
    <message>
        <source>The server redirected the download too many times.</source>
        <translation>Le serveur a redirigé le téléchargement trop de fois.</translation>
    </message>
    <message>
        <source>The download timed out.</source>
        <translation>Le délai du téléchargement a expiré.</translation>
    </message>
    <message>
        <source>The connection to %1 was refused</source>
        <translation>La connexion à %1 a été refusée</translation>
    </message>
    <message>
        <source>The address of %1 could not be found</source>
        <translation>L&apos;adresse de %1 est introuvable</translation>
    </message>
    <message>
        <source>The download from %1 stalled</source>
        <translation>Le téléchargement depuis %1 est bloqué</translation>
    </message>
    <message>
        <source>The connection to %1 was lost</source>
        <translation>La connexion à %1 a été perdue</translation>
    </message>
    <message>
        <source>%1 answered with error %2</source>
        <translation>%1 a répondu par l&apos;erreur %2</translation>
    </message>
    <message>
        <source>%1; trying again in %2 s (%3 of %4).</source>
        <translation>%1&#xa0;; nouvel essai dans %2&#xa0;s (%3 sur %4).</translation>
    </message>
    <message>
        <source>The file %1 is shorter than what was downloaded.</source>
        <translation>Le fichier %1 est plus court que ce qui a été téléchargé.</translation>
    </message>
    <message>
        <source>Bad engine address.</source>
        <translation>Adresse du moteur non valide.</translation>
    </message>
    <message>
        <source>checksum for %1</source>
        <translation>somme de contrôle de %1</translation>
    </message>
    <message>
        <source>The engine download did not match its official checksum, so it was discarded.</source>
        <translation>Le moteur téléchargé ne correspondait pas à sa somme de contrôle officielle&#xa0;; il a donc été supprimé.</translation>
    </message>
    <message>
        <source>%1 of %2 · %3 · %4</source>
        <translation>%1 sur %2 · %3 · %4</translation>
    </message>
    <message>
        <source>%1 of %2 · %3</source>
        <translation>%1 sur %2 · %3</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Démarrage…</translation>
    </message>
    <message>
        <source>Bad game address.</source>
        <translation>Adresse du jeu non valide.</translation>
    </message>
</context>
<context>
    <name>Duration</name>
    <message numerus="yes">
        <source>%Ln seconds</source>
        <translation>
            <numerusform>%Ln seconde</numerusform>
            <numerusform>%Ln secondes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln minutes</source>
        <translation>
            <numerusform>%Ln minute</numerusform>
            <numerusform>%Ln minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln hours</source>
        <translation>
            <numerusform>%Ln heure</numerusform>
            <numerusform>%Ln heures</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>A duration in two units: &quot;1 minute 20 seconds&quot;, &quot;3 hours 5 minutes&quot;.</extracomment>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>This game needs the C# (.NET) Godot build, which this app does not set up.</source>
        <translation>Ce jeu a besoin de la version C# (.NET) de Godot, que cette application n&apos;installe pas.</translation>
    </message>
    <message>
        <source>The Godot app was not found after unpacking.</source>
        <translation>L&apos;application Godot est introuvable après la décompression.</translation>
    </message>
    <message>
        <source>Could not put the engine in place: %1</source>
        <translation>Impossible de mettre le moteur en place&#xa0;: %1</translation>
    </message>
    <message>
        <source>Reinstall the game and the engine (Settings, &quot;Reinstall&quot;), then try again.</source>
        <extracomment>&quot;Settings&quot; and &quot;Reinstall&quot; are the names of the window&apos;s buttons.</extracomment>
        <translation>Réinstallez le jeu et le moteur (Paramètres, «&#xa0;Réinstaller&#xa0;»), puis réessayez.</translation>
    </message>
    <message>
        <source>The Godot engine at %1 cannot start: %2</source>
        <translation>Le moteur Godot (%1) ne peut pas démarrer&#xa0;: %2</translation>
    </message>
    <message>
        <source>32-bit x86 processors</source>
        <translation>des processeurs x86 32 bits</translation>
    </message>
    <message>
        <source>x86-64 processors</source>
        <translation>des processeurs x86-64</translation>
    </message>
    <message>
        <source>32-bit ARM processors</source>
        <translation>des processeurs ARM 32 bits</translation>
    </message>
    <message>
        <source>64-bit ARM processors</source>
        <translation>des processeurs ARM 64 bits</translation>
    </message>
    <message>
        <source>RISC-V processors</source>
        <translation>des processeurs RISC-V</translation>
    </message>
    <message>
        <source>64-bit PowerPC processors</source>
        <translation>des processeurs PowerPC 64 bits</translation>
    </message>
    <message>
        <source>another kind of processor (ELF machine %1)</source>
        <translation>un autre type de processeur (machine ELF %1)</translation>
    </message>
    <message>
        <source>it is not marked as a program.</source>
        <translation>il n&apos;est pas marqué comme exécutable.</translation>
    </message>
    <message>
        <source>the program that runs it, %1, is missing. Install it, then try again.</source>
        <translation>le programme qui l&apos;exécute, %1, est absent. Installez-le, puis réessayez.</translation>
    </message>
    <message>
        <source>it is not a program this computer can run.</source>
        <translation>ce n&apos;est pas un programme que cet ordinateur peut exécuter.</translation>
    </message>
    <message>
        <source>it is built for %1, and this computer has %2, which cannot run it.</source>
        <translation>il est conçu pour %1, alors que cet ordinateur a %2 et ne peut donc pas l&apos;exécuter.</translation>
    </message>
    <message>
        <source>the system&apos;s program loader %1, which it needs, is missing.</source>
        <translation>le chargeur de programmes du système, %1, dont il a besoin, est absent.</translation>
    </message>
    <message>
        <source>The Godot engine cannot start: %1</source>
        <translation>Le moteur Godot ne peut pas démarrer&#xa0;: %1</translation>
    </message>
    <message>
        <source>the system library %1 is missing. Install the package that provides it, then try again.</source>
        <translation>la bibliothèque système %1 est absente. Installez le paquet qui la fournit, puis réessayez.</translation>
    </message>
    <message>
        <source>the system library %1 is missing. Install the package that provides it (on Debian and Ubuntu: %2), then try again.</source>
        <translation>la bibliothèque système %1 est absente. Installez le paquet qui la fournit (sur Debian et Ubuntu&#xa0;: %2), puis réessayez.</translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>A list of the libraries&apos; names.</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source>the system libraries %1 are missing. Install the packages that provide them, then try again.</source>
        <translation>les bibliothèques système %1 sont absentes. Installez les paquets qui les fournissent, puis réessayez.</translation>
    </message>
    <message>
        <source>the system libraries %1 are missing. Install the packages that provide them (on Debian and Ubuntu: %2), then try again.</source>
        <translation>les bibliothèques système %1 sont absentes. Installez les paquets qui les fournissent (sur Debian et Ubuntu&#xa0;: %2), puis réessayez.</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>The game could not be started: %1</source>
        <extracomment>The reason is a sentence of its own, which ends with a full stop where it has one.</extracomment>
        <translation>Le jeu n&apos;a pas pu être démarré&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1; a game that closes within its first %2 counts as a failure.</source>
        <extracomment>%1 says how the game ended (&quot;The game closed by itself after 3 seconds&quot;), %2 is a duration (&quot;10 seconds&quot;).</extracomment>
        <translation>%1&#xa0;; un jeu qui se ferme moins de %2 après son démarrage est considéré comme un échec.</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Afficher les détails</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Masquer les détails</translation>
    </message>
</context>
<context>
    <name>FileDigest</name>
    <message>
        <source>The SHA-256 computation could not be started.</source>
        <translation>Le calcul SHA-256 n&apos;a pas pu démarrer.</translation>
    </message>
    <message>
        <source>The SHA-512 computation could not be started.</source>
        <translation>Le calcul SHA-512 n&apos;a pas pu démarrer.</translation>
    </message>
    <message>
        <source>The SHA-256 computation failed.</source>
        <translation>Le calcul SHA-256 a échoué.</translation>
    </message>
    <message>
        <source>The SHA-512 computation failed.</source>
        <translation>Le calcul SHA-512 a échoué.</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>Impossible de lire %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Impossible de créer le dossier %1.</translation>
    </message>
    <message>
        <source>%1 could not be deleted: %2.</source>
        <translation>Impossible de supprimer %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>%1 could not be deleted completely.</source>
        <translation>Impossible de supprimer entièrement %1.</translation>
    </message>
    <message>
        <source>There is not enough free space in %1: %2 are needed and %3 are free.</source>
        <translation>Espace libre insuffisant dans %1&#xa0;: il faut %2 et il n&apos;y a que %3 de libre.</translation>
    </message>
    <message>
        <source>The folder %1 could not be written.</source>
        <translation>Impossible d&apos;écrire dans le dossier %1.</translation>
    </message>
</context>
<context>
    <name>Folders</name>
    <message>
        <source>No home folder is set (HOME and %1 are empty or cannot be used), so 3D Zindle has no folder to keep %2 in.</source>
        <translation>Aucun dossier personnel n&apos;est défini (HOME et %1 sont vides ou inutilisables)&#xa0;: 3D Zindle n&apos;a donc aucun dossier où conserver %2.</translation>
    </message>
    <message>
        <source>Reveal in Finder</source>
        <translation>Afficher dans le Finder</translation>
    </message>
    <message>
        <source>Show in file manager</source>
        <translation>Ouvrir le dossier d&apos;installation</translation>
    </message>
    <message>
        <source>the game</source>
        <translation>le jeu</translation>
    </message>
    <message>
        <source>its downloads</source>
        <translation>ses téléchargements</translation>
    </message>
    <message>
        <source>its log</source>
        <translation>son journal</translation>
    </message>
    <message>
        <source>its settings</source>
        <translation>ses paramètres</translation>
    </message>
    <message>
        <source>No save folder yet (it appears under %1 after the game saves something).</source>
        <translation>Pas encore de dossier de sauvegardes (il apparaîtra dans %1 dès que le jeu aura enregistré quelque chose).</translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>The game %1 after %2</source>
        <translation>Le jeu %1 après %2</translation>
    </message>
    <message>
        <source>%1. Last lines of the log:

%2</source>
        <translation>%1. Dernières lignes du journal&#xa0;:

%2</translation>
    </message>
    <message>
        <source>The game could not be started: %1</source>
        <translation>Le jeu n&apos;a pas pu être démarré&#xa0;: %1</translation>
    </message>
    <message>
        <source>the game closed unexpectedly</source>
        <translation>le jeu s&apos;est fermé de façon inattendue</translation>
    </message>
    <message>
        <source>This is a 3D game and may run slowly on older Macs.</source>
        <translation>C&apos;est un jeu en 3D, qui peut être lent sur les Mac anciens.</translation>
    </message>
    <message>
        <source>This is a 3D game and may run slowly on older computers.</source>
        <translation>C&apos;est un jeu en 3D, qui peut être lent sur les ordinateurs anciens.</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>Preparing the game&apos;s files: %1 of %2</source>
        <translation>Préparation des fichiers du jeu&#xa0;: %1 sur %2</translation>
    </message>
    <message>
        <source>First-time setup, this can take a minute or more</source>
        <translation>première installation (une minute ou plus)</translation>
    </message>
    <message>
        <source>Godot is preparing the game&apos;s files…</source>
        <translation>Godot prépare les fichiers du jeu…</translation>
    </message>
    <message>
        <source>Godot 3 prepares the game in its editor. A Godot window opens for a moment and is closed automatically; please leave it alone.</source>
        <translation>Godot 3 prépare le jeu dans son éditeur. Une fenêtre Godot s&apos;ouvre un instant puis se ferme automatiquement&#xa0;; veuillez ne pas y toucher.</translation>
    </message>
    <message>
        <source>Setup was cancelled.</source>
        <translation>L&apos;installation a été annulée.</translation>
    </message>
    <message>
        <source>Godot did not finish preparing the game&apos;s files; it %1: %2</source>
        <translation>Godot n&apos;a pas fini de préparer les fichiers du jeu&#xa0;; il %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Godot did not finish preparing the game&apos;s files; it %1.</source>
        <translation>Godot n&apos;a pas fini de préparer les fichiers du jeu&#xa0;; il %1.</translation>
    </message>
    <message>
        <source>Its last error: %1</source>
        <translation>Sa dernière erreur&#xa0;: %1</translation>
    </message>
    <message>
        <source>Files not imported: %L1 of %L2.</source>
        <translation>Fichiers non importés&#xa0;: %L1 sur %L2.</translation>
    </message>
    <message>
        <source>Open &quot;Show log&quot; for details.</source>
        <extracomment>&quot;Show log&quot; is the name of the window&apos;s button that opens the log.</extracomment>
        <translation>Ouvrez «&#xa0;Voir le journal&#xa0;» pour plus de détails.</translation>
    </message>
</context>
<context>
    <name>InstallLock</name>
    <message>
        <source>The folder %1 cannot be written: %2.</source>
        <translation>Impossible d&apos;écrire dans le dossier %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>the lock file could not be created there</source>
        <translation>le fichier de verrou n&apos;a pas pu y être créé</translation>
    </message>
    <message>
        <source>Another 3D Zindle is downloading the game.</source>
        <translation>Un autre 3D Zindle télécharge le jeu.</translation>
    </message>
    <message>
        <source>Another 3D Zindle is setting up the game.</source>
        <translation>Un autre 3D Zindle installe le jeu.</translation>
    </message>
    <message>
        <source>Another 3D Zindle is checking the installed files.</source>
        <translation>Un autre 3D Zindle vérifie les fichiers installés.</translation>
    </message>
    <message>
        <source>Another 3D Zindle is playing the game.</source>
        <translation>Un autre 3D Zindle a lancé le jeu.</translation>
    </message>
    <message>
        <source>Another 3D Zindle is removing the installation.</source>
        <translation>Un autre 3D Zindle supprime l&apos;installation.</translation>
    </message>
    <message>
        <source>Another 3D Zindle is already working on the installation.</source>
        <translation>Un autre 3D Zindle travaille déjà sur l&apos;installation.</translation>
    </message>
    <message>
        <source>The game or its engine is still running from the install folder (process %1). Quit it, or end it with &quot;kill %1&quot;, then try again.</source>
        <translation>Le jeu ou son moteur tourne encore depuis le dossier d&apos;installation (processus %1). Quittez-le, ou arrêtez-le avec «&#xa0;kill %1&#xa0;», puis réessayez.</translation>
    </message>
    <message>
        <source>The game or its engine is still running from the install folder (processes %1 and %2). Quit them, or end them with &quot;kill %3&quot;, then try again.</source>
        <translation>Le jeu ou son moteur tourne encore depuis le dossier d&apos;installation (processus %1 et %2). Quittez-les, ou arrêtez-les avec «&#xa0;kill %3&#xa0;», puis réessayez.</translation>
    </message>
</context>
<context>
    <name>InstallRecord</name>
    <message>
        <source>The install record %1 could not be written: %2</source>
        <translation>Impossible d&apos;écrire la fiche d&apos;installation %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>Licence</name>
    <message>
        <source>Unlicense (public domain)</source>
        <translation>Unlicense (domaine public)</translation>
    </message>
    <message>
        <source>CC0 1.0 (public domain)</source>
        <translation>CC0 1.0 (domaine public)</translation>
    </message>
    <message>
        <source>See %1: %2</source>
        <translation>Voir %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>No licence file found in the repository</source>
        <translation>Aucun fichier de licence trouvé dans le dépôt</translation>
    </message>
</context>
<context>
    <name>Log</name>
    <message>
        <source>The log could not be saved to %1.</source>
        <translation>Impossible d&apos;enregistrer le journal dans %1.</translation>
    </message>
    <message>
        <source>The log is empty.</source>
        <translation>Le journal est vide.</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>Enregistrer…</translation>
    </message>
    <message>
        <source>Save the log</source>
        <translation>Enregistrer le journal</translation>
    </message>
    <message>
        <source>Open log folder</source>
        <translation>Ouvrir le dossier du journal</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Play</source>
        <translation>Jouer</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>A newer version of the game is available.</source>
        <translation>Une version plus récente du jeu est disponible.</translation>
    </message>
    <message>
        <source>Downloads the game and the Godot engine once, %1. Nothing to type.</source>
        <translation>Télécharge une seule fois le jeu et le moteur Godot, soit %1. Rien à saisir.</translation>
    </message>
    <message>
        <source>a one-time download</source>
        <translation>un seul téléchargement</translation>
    </message>
    <message>
        <source>Licence: %1</source>
        <translation>Licence&#xa0;: %1</translation>
    </message>
    <message>
        <source>A 3D racing game made with Godot. Details appear after the first download.</source>
        <translation>Un jeu de course en 3D réalisé avec Godot. Les détails apparaissent après le premier téléchargement.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Windowed</source>
        <translation>Fenêtré</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Verify and repair</source>
        <translation>Vérifier et réparer</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>The README lists no controls; these come from the game&apos;s input settings. On-screen buttons can be clicked with the mouse.</source>
        <translation>Le README n&apos;indique aucune commande&#xa0;; celles-ci viennent des paramètres d&apos;entrée du jeu. Les boutons à l&apos;écran se cliquent à la souris.</translation>
    </message>
    <message>
        <source>See README. The controls are read from the game after it is downloaded.</source>
        <translation>Voir le README. Les commandes sont lues dans le jeu après son téléchargement.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Show log</source>
        <translation>Voir le journal</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
</context>
<context>
    <name>Maintenance</name>
    <message>
        <source>Updating the game. Save files are kept (Godot stores them outside this app&apos;s folder).</source>
        <translation>Mise à jour du jeu. Les sauvegardes sont conservées (Godot les range hors du dossier de cette application).</translation>
    </message>
    <message>
        <source>removing the installation</source>
        <translation>suppression de l&apos;installation</translation>
    </message>
    <message numerus="yes">
        <source>%Ln items removed</source>
        <translation>
            <numerusform>%Ln élément supprimé</numerusform>
            <numerusform>%Ln éléments supprimés</numerusform>
        </translation>
    </message>
    <message>
        <source>about %1</source>
        <translation>environ %1</translation>
    </message>
    <message>
        <source>about %1 for the engine, plus the game (its size is not announced)</source>
        <translation>environ %1 pour le moteur, plus le jeu (sa taille n&apos;est pas annoncée)</translation>
    </message>
    <message>
        <source>about %1 for the game, plus the engine (its size is not announced)</source>
        <translation>environ %1 pour le jeu, plus le moteur (sa taille n&apos;est pas annoncée)</translation>
    </message>
</context>
<context>
    <name>Manifest</name>
    <message>
        <source>The manifest %1 could not be written: %2</source>
        <translation>Impossible d&apos;écrire le manifeste %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>PartNames</name>
    <message>
        <source>the game</source>
        <translation>le jeu</translation>
    </message>
    <message>
        <source>Godot %1</source>
        <translation>Godot %1</translation>
    </message>
    <message>
        <source>the game&apos;s address</source>
        <translation>l&apos;adresse du jeu</translation>
    </message>
    <message>
        <source>Godot %1&apos;s address</source>
        <translation>l&apos;adresse de Godot %1</translation>
    </message>
</context>
<context>
    <name>ProcessEnding</name>
    <message>
        <source>exited with code %1</source>
        <translation>s&apos;est terminé avec le code %1</translation>
    </message>
    <message>
        <source>ended by signal %1</source>
        <translation>a été arrêté par le signal %1</translation>
    </message>
    <message>
        <source>ended by signal %1 (%2)</source>
        <translation>a été arrêté par le signal %1 (%2)</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>%1%</source>
        <extracomment>A percentage, as the language writes one (&quot;42 %&quot; in German, with a no-break space).</extracomment>
        <translation>%1&#xa0;%</translation>
    </message>
</context>
<context>
    <name>Project</name>
    <message>
        <source>The downloaded game has no project.godot file at most %1 folders down in its archive; the launcher looks no deeper.</source>
        <translation>Le jeu téléchargé n&apos;a aucun fichier project.godot dans les %1 premiers niveaux de dossiers de son archive&#xa0;; le lanceur ne cherche pas plus loin.</translation>
    </message>
    <message>
        <source>The game&apos;s project file (project.godot) is too large to read: %1, more than the 16 MiB limit.</source>
        <translation>Le fichier de projet du jeu (project.godot) est trop grand pour être lu&#xa0;: %1, au-delà de la limite de 16&#xa0;Mio.</translation>
    </message>
    <message>
        <source>The game&apos;s project file (project.godot) cannot be read: it is not a regular file inside the game&apos;s folder, or the system refused to read it.</source>
        <translation>Le fichier de projet du jeu (project.godot) ne peut pas être lu&#xa0;: ce n&apos;est pas un fichier ordinaire du dossier du jeu, ou le système a refusé de le lire.</translation>
    </message>
    <message>
        <source>The game&apos;s project file (project.godot) gives its config_version in bytes that are not text.</source>
        <translation>Le fichier de projet du jeu (project.godot) donne sa config_version dans des octets qui ne sont pas du texte.</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>Opération annulée</translation>
    </message>
</context>
<context>
    <name>Quit</name>
    <message>
        <source>A download is in progress. Quit and stop it?</source>
        <translation>Un téléchargement est en cours. Quitter et l&apos;arrêter&#xa0;?</translation>
    </message>
    <message>
        <source>What has arrived is kept; the download continues the next time you press Play.</source>
        <translation>Ce qui est déjà arrivé est conservé&#xa0;; le téléchargement reprendra la prochaine fois que vous appuierez sur Jouer.</translation>
    </message>
    <message>
        <source>Quit and stop the download</source>
        <translation>Quitter et arrêter le téléchargement</translation>
    </message>
    <message>
        <source>Keep downloading</source>
        <translation>Continuer le téléchargement</translation>
    </message>
    <message>
        <source>The setup is in progress. Quit and stop it?</source>
        <translation>L&apos;installation est en cours. Quitter et l&apos;arrêter&#xa0;?</translation>
    </message>
    <message>
        <source>Nothing half-done is kept; the setup runs again the next time you press Play.</source>
        <translation>Rien de ce qui est à moitié fait n&apos;est conservé&#xa0;; l&apos;installation sera relancée la prochaine fois que vous appuierez sur Jouer.</translation>
    </message>
    <message>
        <source>Quit and stop the setup</source>
        <translation>Quitter et arrêter l&apos;installation</translation>
    </message>
    <message>
        <source>Keep setting up</source>
        <translation>Continuer l&apos;installation</translation>
    </message>
    <message>
        <source>The game is still running</source>
        <translation>Le jeu est toujours en cours</translation>
    </message>
    <message>
        <source>Quitting will close the game too.</source>
        <translation>Quitter fermera aussi le jeu.</translation>
    </message>
    <message>
        <source>Quit and close the game</source>
        <translation>Quitter et fermer le jeu</translation>
    </message>
    <message>
        <source>Keep playing</source>
        <translation>Continuer à jouer</translation>
    </message>
</context>
<context>
    <name>Repair</name>
    <message>
        <source>The repair was cancelled.</source>
        <translation>La réparation a été annulée.</translation>
    </message>
    <message>
        <source>%1 could not be restored: %2</source>
        <translation>Impossible de restaurer %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>The restored files could not be written: %1</source>
        <translation>Impossible d&apos;écrire les fichiers restaurés&#xa0;: %1</translation>
    </message>
    <message>
        <source>The record of the game&apos;s files could not be read.</source>
        <translation>Impossible de lire la liste des fichiers du jeu.</translation>
    </message>
    <message>
        <source>restoring the game&apos;s files</source>
        <translation>restauration des fichiers du jeu</translation>
    </message>
    <message>
        <source>The game on its host has changed since it was installed, so its damaged files cannot be restored from it. Update the game instead (save files are kept).</source>
        <translation>Le jeu a changé chez son hébergeur depuis son installation&#xa0;: ses fichiers endommagés ne peuvent donc pas être restaurés à partir de celui-ci. Mettez plutôt le jeu à jour (les sauvegardes sont conservées).</translation>
    </message>
    <message>
        <source>repairing the engine…</source>
        <translation>réparation du moteur…</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenêtre</translation>
    </message>
    <message>
        <source>Windowed</source>
        <translation>Fenêtré</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Resolution (windowed)</source>
        <translation>Résolution (fenêtré)</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Update the game</source>
        <translation>Mettre à jour le jeu</translation>
    </message>
    <message>
        <source>Reinstall</source>
        <translation>Réinstaller</translation>
    </message>
    <message>
        <source>Remove everything</source>
        <translation>Tout supprimer</translation>
    </message>
    <message>
        <source>Updating downloads the game again. Save files are kept: Godot stores them outside this app&apos;s folder.</source>
        <translation>La mise à jour télécharge à nouveau le jeu. Les sauvegardes sont conservées&#xa0;: Godot les range hors du dossier de cette application.</translation>
    </message>
    <message>
        <source>Verify files</source>
        <translation>Vérifier les fichiers</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Réparer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Show saves</source>
        <translation>Voir les sauvegardes</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Remove everything?</source>
        <translation>Tout supprimer&#xa0;?</translation>
    </message>
    <message>
        <source>This deletes the downloaded game and engine and frees %1. Save files are not touched.</source>
        <translation>Cela supprime le jeu et le moteur téléchargés et libère %1. Les sauvegardes ne sont pas touchées.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Reinstall?</source>
        <translation>Réinstaller&#xa0;?</translation>
    </message>
    <message>
        <source>This downloads the game and the engine again (%1 is installed now).</source>
        <translation>Cela télécharge à nouveau le jeu et le moteur (taille installée actuellement&#xa0;: %1).</translation>
    </message>
</context>
<context>
    <name>Setup</name>
    <message>
        <source>unpacking the engine</source>
        <translation>décompression du moteur</translation>
    </message>
    <message>
        <source>checking the engine download</source>
        <translation>vérification du moteur téléchargé</translation>
    </message>
    <message>
        <source>unpacking the game</source>
        <translation>décompression du jeu</translation>
    </message>
    <message>
        <source>The same engine as before: Godot imports again only the files that changed.</source>
        <translation>Le même moteur qu&apos;avant&#xa0;: Godot ne réimporte que les fichiers modifiés.</translation>
    </message>
    <message>
        <source>The installed game at %1 could not be moved aside.</source>
        <translation>Le jeu installé dans %1 n&apos;a pas pu être mis de côté.</translation>
    </message>
    <message>
        <source>The game could not be moved into place at %1.</source>
        <translation>Le jeu n&apos;a pas pu être mis en place dans %1.</translation>
    </message>
    <message>
        <source>The reinstall could not be completed: %1</source>
        <translation>La réinstallation n&apos;a pas pu aboutir&#xa0;: %1</translation>
    </message>
    <message>
        <source>The update could not be downloaded: %1</source>
        <translation>La mise à jour n&apos;a pas pu être téléchargée&#xa0;: %1</translation>
    </message>
    <message>
        <source>The download did not contain a Godot project (no project.godot).</source>
        <translation>Le téléchargement ne contenait pas de projet Godot (pas de project.godot).</translation>
    </message>
    <message>
        <source>the repository lists git submodules (.gitmodules). They are not part of the zip download, so the game may be missing files.</source>
        <translation>le dépôt déclare des sous-modules git (.gitmodules). Ils ne font pas partie du téléchargement zip&#xa0;: il peut donc manquer des fichiers au jeu.</translation>
    </message>
    <message>
        <source>The Godot engine is missing after setup.</source>
        <translation>Le moteur Godot est absent après l&apos;installation.</translation>
    </message>
    <message>
        <source>The game&apos;s archive and its unpacked files disagree about the engine it needs (%1 in the archive, %2 unpacked), so the game was not installed. The download may be damaged.</source>
        <translation>L&apos;archive du jeu et ses fichiers décompressés ne s&apos;accordent pas sur le moteur dont il a besoin (%1 dans l&apos;archive, %2 une fois décompressé)&#xa0;: le jeu n&apos;a donc pas été installé. Le téléchargement est peut-être endommagé.</translation>
    </message>
</context>
<context>
    <name>Signal</name>
    <message>
        <source>hang-up</source>
        <translation>fin de connexion</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>interruption</translation>
    </message>
    <message>
        <source>quit</source>
        <translation>demande de sortie</translation>
    </message>
    <message>
        <source>illegal instruction</source>
        <translation>instruction illégale</translation>
    </message>
    <message>
        <source>trace trap</source>
        <translation>piège de trace</translation>
    </message>
    <message>
        <source>aborted</source>
        <translation>abandon</translation>
    </message>
    <message>
        <source>bus error</source>
        <translation>erreur de bus</translation>
    </message>
    <message>
        <source>arithmetic error</source>
        <translation>erreur arithmétique</translation>
    </message>
    <message>
        <source>killed</source>
        <translation>arrêt forcé</translation>
    </message>
    <message>
        <source>segmentation fault</source>
        <translation>erreur de segmentation</translation>
    </message>
    <message>
        <source>broken pipe</source>
        <translation>tube brisé</translation>
    </message>
    <message>
        <source>alarm clock</source>
        <translation>alarme</translation>
    </message>
    <message>
        <source>terminated</source>
        <translation>fin demandée</translation>
    </message>
    <message>
        <source>processor time limit exceeded</source>
        <translation>limite de temps processeur dépassée</translation>
    </message>
    <message>
        <source>file size limit exceeded</source>
        <translation>limite de taille de fichier dépassée</translation>
    </message>
    <message>
        <source>bad system call</source>
        <translation>appel système incorrect</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>State: %1</source>
        <translation>État&#xa0;: %1</translation>
    </message>
    <message>
        <source>Another 3D Zindle is running.</source>
        <translation>Un autre 3D Zindle est en cours d&apos;exécution.</translation>
    </message>
    <message>
        <source>Game: %1</source>
        <translation>Jeu&#xa0;: %1</translation>
    </message>
    <message>
        <source>Licence: %1</source>
        <translation>Licence&#xa0;: %1</translation>
    </message>
    <message>
        <source>Controls: none found in the game&apos;s input settings</source>
        <translation>Commandes&#xa0;: aucune dans les paramètres d&apos;entrée du jeu</translation>
    </message>
    <message>
        <source>Controls:</source>
        <translation>Commandes&#xa0;:</translation>
    </message>
    <message>
        <source>Install folder: %1</source>
        <translation>Dossier d&apos;installation&#xa0;: %1</translation>
    </message>
    <message>
        <source>Save folder: %1 (exists)</source>
        <translation>Dossier de sauvegardes&#xa0;: %1 (existe)</translation>
    </message>
    <message>
        <source>Save folder: %1 (not yet)</source>
        <translation>Dossier de sauvegardes&#xa0;: %1 (pas encore créé)</translation>
    </message>
    <message>
        <source>Installed: %1</source>
        <translation>Date d&apos;installation&#xa0;: %1</translation>
    </message>
    <message>
        <source>Update: available</source>
        <translation>Mise à jour&#xa0;: disponible</translation>
    </message>
    <message>
        <source>Update: none</source>
        <translation>Mise à jour&#xa0;: aucune</translation>
    </message>
    <message>
        <source>Update: unknown (the game host did not answer)</source>
        <translation>Mise à jour&#xa0;: inconnue (l&apos;hébergeur du jeu n&apos;a pas répondu)</translation>
    </message>
    <message>
        <source>Download size: %1</source>
        <translation>Taille du téléchargement&#xa0;: %1</translation>
    </message>
    <message>
        <source>unknown (no answer from the host)</source>
        <translation>inconnue (pas de réponse de l&apos;hébergeur)</translation>
    </message>
</context>
<context>
    <name>Terminal</name>
    <message>
        <source>%1 (see zindle --help)</source>
        <translation>%1 (voir zindle --help)</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>option inconnue «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>one command at a time, not &quot;%1&quot; and &quot;%2&quot;</source>
        <translation>une seule commande à la fois, pas «&#xa0;%1&#xa0;» et «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>aucune commande indiquée</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>commande inconnue «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>--repair goes with verify only</source>
        <translation>--repair ne s&apos;utilise qu&apos;avec verify</translation>
    </message>
    <message>
        <source>Usage: zindle [COMMAND] [--verbose] [--yes] [--repair]
With no command, zindle opens its window.

Commands:
  play       set up whatever is missing, then play the game
  status     show what is installed, and ask the game host whether the game has changed
  update     download the game again (the engine and the save files are kept), then play
  reinstall  download the game and the engine again (save files are kept), then play
  remove     delete everything zindle installed (save files are kept)
  verify     check every installed file; with --repair, restore only the damaged ones from a new download (save files are kept)

Options:
  -v, --verbose  print the log on standard error as it grows
  -y, --yes      go ahead without asking (reinstall, remove)
      --repair   verify, then repair what is damaged or missing
  -h, --help     show this help
      --version  show the version

Ctrl-C cancels the setup or stops the game; a second Ctrl-C quits at once.
Exit status: 0 when the game ended normally (or the command did its work), 1 when
something needs attention or the question was declined, 2 for a usage error, 130 when
the setup was cancelled.</source>
        <extracomment>The commands and options stay as they are; only what they do is translated.</extracomment>
        <translation>Utilisation&#xa0;: zindle [COMMANDE] [--verbose] [--yes] [--repair]
Sans commande, zindle ouvre sa fenêtre.

Commandes&#xa0;:
  play       installer ce qui manque, puis lancer le jeu
  status     afficher ce qui est installé et demander à l&apos;hébergeur du jeu si le jeu a changé
  update     télécharger à nouveau le jeu (le moteur et les sauvegardes sont conservés), puis jouer
  reinstall  télécharger à nouveau le jeu et le moteur (les sauvegardes sont conservées), puis jouer
  remove     supprimer tout ce que zindle a installé (les sauvegardes sont conservées)
  verify     vérifier chaque fichier installé&#xa0;; avec --repair, restaurer uniquement les fichiers endommagés à partir d&apos;un nouveau téléchargement (les sauvegardes sont conservées)

Options&#xa0;:
  -v, --verbose  afficher le journal sur la sortie d&apos;erreur standard au fur et à mesure
  -y, --yes      continuer sans demander (reinstall, remove)
      --repair   vérifier, puis réparer ce qui est endommagé ou manquant
  -h, --help     afficher cette aide
      --version  afficher la version

Ctrl-C annule l&apos;installation ou arrête le jeu&#xa0;; un second Ctrl-C quitte immédiatement.
Code de sortie&#xa0;: 0 quand le jeu s&apos;est terminé normalement (ou que la commande a fait son
travail), 1 quand quelque chose demande votre attention ou que la question a été refusée,
2 pour une erreur d&apos;utilisation, 130 quand l&apos;installation a été annulée.</translation>
    </message>
    <message>
        <source>Some installed files are missing; zindle verify --repair restores them.</source>
        <translation>Des fichiers installés sont absents&#xa0;; zindle verify --repair les restaure.</translation>
    </message>
    <message>
        <source>The log of this run is in %1</source>
        <translation>Le journal de cette exécution se trouve dans %1</translation>
    </message>
    <message>
        <source>y</source>
        <extracomment>The short answer yes to a &quot;[y/N]&quot; question, in lower case.</extracomment>
        <translation>o</translation>
    </message>
    <message>
        <source>yes</source>
        <extracomment>The answer yes to a &quot;[y/N]&quot; question, in lower case.</extracomment>
        <translation>oui</translation>
    </message>
    <message>
        <source>Reinstalling deletes the game and the Godot engine and downloads them again. Save files are kept.</source>
        <translation>La réinstallation supprime le jeu et le moteur Godot, puis les télécharge à nouveau. Les sauvegardes sont conservées.</translation>
    </message>
    <message>
        <source>Reinstall? [y/N] </source>
        <translation>Réinstaller&#xa0;? [o/N] </translation>
    </message>
    <message>
        <source>Removing deletes %1 (%2). Save files are kept.</source>
        <translation>La suppression efface %1 (%2). Les sauvegardes sont conservées.</translation>
    </message>
    <message>
        <source>Remove everything? [y/N] </source>
        <translation>Tout supprimer&#xa0;? [o/N] </translation>
    </message>
    <message>
        <source>%1 asks before it deletes anything, and standard input is not a terminal; run &quot;zindle %1 --yes&quot; to go ahead.</source>
        <translation>%1 demande confirmation avant de supprimer quoi que ce soit, et l&apos;entrée standard n&apos;est pas un terminal&#xa0;; lancez «&#xa0;zindle %1 --yes&#xa0;» pour continuer.</translation>
    </message>
</context>
<context>
    <name>TimeLeft</name>
    <message>
        <source>about %L1 s left</source>
        <translation>encore environ %L1&#xa0;s</translation>
    </message>
    <message>
        <source>about %L1 min left</source>
        <translation>encore environ %L1&#xa0;min</translation>
    </message>
    <message>
        <source>about %L1 min %L2 s left</source>
        <translation>encore environ %L1&#xa0;min %L2&#xa0;s</translation>
    </message>
    <message>
        <source>about %L1 h left</source>
        <translation>encore environ %L1&#xa0;h</translation>
    </message>
    <message>
        <source>about %L1 h %L2 min left</source>
        <translation>encore environ %L1&#xa0;h %L2&#xa0;min</translation>
    </message>
</context>
<context>
    <name>Unpack</name>
    <message>
        <source>unknown error</source>
        <translation>erreur inconnue</translation>
    </message>
    <message>
        <source>The archive %1 could not be read: %2.</source>
        <translation>Impossible de lire l&apos;archive %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>a named pipe is refused; only files, folders and links are unpacked</source>
        <translation>un tube nommé est refusé&#xa0;; seuls les fichiers, dossiers et liens sont décompressés</translation>
    </message>
    <message>
        <source>a device is refused; only files, folders and links are unpacked</source>
        <translation>un périphérique est refusé&#xa0;; seuls les fichiers, dossiers et liens sont décompressés</translation>
    </message>
    <message>
        <source>a socket is refused; only files, folders and links are unpacked</source>
        <translation>un socket est refusé&#xa0;; seuls les fichiers, dossiers et liens sont décompressés</translation>
    </message>
    <message>
        <source>an entry of unknown type is refused</source>
        <translation>une entrée de type inconnu est refusée</translation>
    </message>
    <message>
        <source>a name that is not valid UTF-8 is refused</source>
        <translation>un nom qui n&apos;est pas en UTF-8 valide est refusé</translation>
    </message>
    <message>
        <source>a path longer than %1 bytes is refused</source>
        <translation>un chemin de plus de %1 octets est refusé</translation>
    </message>
    <message>
        <source>a name longer than %1 bytes is refused</source>
        <translation>un nom de plus de %1 octets est refusé</translation>
    </message>
    <message>
        <source>the archive holds more than the %1 its directory announces; unpacking stopped</source>
        <translation>l&apos;archive contient plus que les %1 annoncés par son répertoire&#xa0;; la décompression a été arrêtée</translation>
    </message>
    <message>
        <source>Unpacking the download failed.</source>
        <translation>La décompression du téléchargement a échoué.</translation>
    </message>
    <message>
        <source>Unpacking the download failed: %1</source>
        <translation>La décompression du téléchargement a échoué&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>Verification</name>
    <message>
        <source>%L1 of %L2 files · %3 of %4 · %5 · %6</source>
        <translation>%L1 sur %L2 fichiers · %3 sur %4 · %5 · %6</translation>
    </message>
    <message>
        <source>%L1 of %L2 files · %3 of %4 · %5</source>
        <translation>%L1 sur %L2 fichiers · %3 sur %4 · %5</translation>
    </message>
    <message>
        <source>verifying the files</source>
        <translation>vérification des fichiers</translation>
    </message>
    <message>
        <source>The verification was cancelled.</source>
        <translation>La vérification a été annulée.</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>Impossible de lire %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 changed while it was being recorded.</source>
        <translation>%1 a changé pendant son enregistrement.</translation>
    </message>
</context>
<context>
    <name>Verify</name>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln fichier</numerusform>
            <numerusform>%Ln fichiers</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1: not installed.</source>
        <translation>%1&#xa0;: non installé.</translation>
    </message>
    <message>
        <source>%1: not recorded (installed before its files were listed), so it cannot be checked.</source>
        <translation>%1&#xa0;: non répertorié (installé avant que ses fichiers soient listés)&#xa0;; impossible de le vérifier.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln changed</source>
        <translation>
            <numerusform>%Ln modifié</numerusform>
            <numerusform>%Ln modifiés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln missing</source>
        <translation>
            <numerusform>%Ln manquant</numerusform>
            <numerusform>%Ln manquants</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unexpected</source>
        <translation>
            <numerusform>%Ln inattendu</numerusform>
            <numerusform>%Ln inattendus</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: repaired (%2 restored, %3 removed), now all %4 intact.</source>
        <translation>%1&#xa0;: réparé (restauration de %2, suppression de %3), tout est désormais intact (%4).</translation>
    </message>
    <message>
        <source>%1: repaired (%2 restored, %3 removed), still %4.</source>
        <translation>%1&#xa0;: réparé (restauration de %2, suppression de %3)&#xa0;; il en reste %4.</translation>
    </message>
    <message>
        <source>%1: all %2 intact.</source>
        <translation>%1&#xa0;: tout est intact (%2).</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>restored</source>
        <extracomment>A file&apos;s state, before its path in the list of what the check found.</extracomment>
        <translation>restauré</translation>
    </message>
    <message>
        <source>removed</source>
        <extracomment>A file&apos;s state, before its path.</extracomment>
        <translation>supprimé</translation>
    </message>
    <message>
        <source>changed</source>
        <extracomment>A file&apos;s state, before its path.</extracomment>
        <translation>modifié</translation>
    </message>
    <message>
        <source>missing</source>
        <extracomment>A file&apos;s state, before its path.</extracomment>
        <translation>manquant</translation>
    </message>
    <message>
        <source>unexpected</source>
        <extracomment>A file&apos;s state, before its path.</extracomment>
        <translation>inattendu</translation>
    </message>
    <message>
        <source>No game is installed, so there is nothing to verify.</source>
        <translation>Aucun jeu n&apos;est installé&#xa0;: il n&apos;y a rien à vérifier.</translation>
    </message>
    <message>
        <source>Some files are still damaged or missing after the repair.</source>
        <translation>Des fichiers sont encore endommagés ou absents après la réparation.</translation>
    </message>
    <message>
        <source>Some files are damaged or missing.</source>
        <translation>Des fichiers sont endommagés ou absents.</translation>
    </message>
    <message>
        <source>Repaired: every recorded file is intact now.</source>
        <translation>Réparé&#xa0;: tous les fichiers répertoriés sont désormais intacts.</translation>
    </message>
    <message>
        <source>Every recorded file is intact.</source>
        <translation>Tous les fichiers répertoriés sont intacts.</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>no display found (DISPLAY and WAYLAND_DISPLAY are not set).</source>
        <translation>aucun affichage trouvé (DISPLAY et WAYLAND_DISPLAY ne sont pas définis).</translation>
    </message>
    <message>
        <source>another 3D Zindle window is running but does not answer.</source>
        <translation>une autre fenêtre de 3D Zindle est ouverte mais ne répond pas.</translation>
    </message>
</context>
<context>
    <name>zindle::BusyIndicator</name>
    <message>
        <source>Working</source>
        <translation>En cours</translation>
    </message>
</context>
<context>
    <name>zindle::ContentView</name>
    <message>
        <source>Display, updates, reinstalling and removing</source>
        <translation>Affichage, mises à jour, réinstallation et suppression</translation>
    </message>
    <message>
        <source>What the launcher and the game wrote</source>
        <translation>Ce que le lanceur et le jeu ont écrit</translation>
    </message>
    <message>
        <source>The game, its author and licence</source>
        <translation>Le jeu, son auteur et sa licence</translation>
    </message>
    <message>
        <source>Downloads the game again; save files are kept</source>
        <translation>Télécharge à nouveau le jeu&#xa0;; les sauvegardes sont conservées</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Downloads what is missing, then starts the game</source>
        <translation>Télécharge ce qui manque, puis démarre le jeu</translation>
    </message>
    <message>
        <source>Stops the download or the setup</source>
        <translation>Arrête le téléchargement ou l&apos;installation</translation>
    </message>
    <message>
        <source>Closes the game</source>
        <translation>Ferme le jeu</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Windowed</source>
        <translation>Fenêtré</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>How the game opens</source>
        <translation>Comment le jeu s&apos;ouvre</translation>
    </message>
</context>
<context>
    <name>zindle::ControlsBlock</name>
    <message>
        <source>Controls</source>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>The game&apos;s actions and the inputs bound to them</source>
        <translation>Les actions du jeu et les entrées qui leur sont associées</translation>
    </message>
</context>
<context>
    <name>zindle::FailureBox</name>
    <message>
        <source>Checks the installed files and restores the missing ones</source>
        <translation>Vérifie les fichiers installés et restaure ceux qui manquent</translation>
    </message>
    <message>
        <source>Shows or hides the whole report</source>
        <translation>Affiche ou masque le rapport complet</translation>
    </message>
    <message>
        <source>Puts the whole report on the clipboard</source>
        <translation>Copie le rapport complet dans le presse-papiers</translation>
    </message>
    <message>
        <source>Failure report</source>
        <translation>Rapport d&apos;échec</translation>
    </message>
    <message>
        <source>What happened, with the last lines of the log</source>
        <translation>Ce qui s&apos;est passé, avec les dernières lignes du journal</translation>
    </message>
    <message>
        <source>Copy the failure report</source>
        <translation>Copier le rapport d&apos;échec</translation>
    </message>
</context>
<context>
    <name>zindle::LogView</name>
    <message>
        <source>Copy the log</source>
        <translation>Copier le journal</translation>
    </message>
    <message>
        <source>Save the log</source>
        <translation>Enregistrer le journal</translation>
    </message>
    <message>
        <source>Text files (*.txt *.log);;All files (*)</source>
        <translation>Fichiers texte (*.txt *.log);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2</source>
        <translation>Impossible d&apos;enregistrer le journal dans %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>zindle::MainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Settings…</source>
        <translation>&amp;Paramètres…</translation>
    </message>
    <message>
        <source>Show &amp;log</source>
        <translation>Voir le &amp;journal</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;About 3D Zindle</source>
        <translation>À &amp;propos de 3D Zindle</translation>
    </message>
</context>
<context>
    <name>zindle::TerminalFrontEnd</name>
    <message>
        <source>Nothing was changed.</source>
        <translation>Rien n&apos;a été modifié.</translation>
    </message>
</context>
</TS>
