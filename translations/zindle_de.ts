<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>The game belongs to its author. This app is only a launcher: it downloads the game and the official Godot engine to your Mac and starts them.</source>
        <translation>Das Spiel gehört seinem Autor. Diese Anwendung ist nur ein Starter: sie lädt das Spiel und die offizielle Godot-Engine auf Ihren Mac herunter und startet sie.</translation>
    </message>
    <message>
        <source>The game belongs to its author. This app is only a launcher: it downloads the game and the official Godot engine to your computer and starts them.</source>
        <translation>Das Spiel gehört seinem Autor. Diese Anwendung ist nur ein Starter: sie lädt das Spiel und die offizielle Godot-Engine auf Ihren Computer herunter und startet sie.</translation>
    </message>
    <message>
        <source>Unlicense (public domain), per the repository</source>
        <translation>Unlicense (gemeinfrei), laut Repository</translation>
    </message>
    <message>
        <source>About 3D Zindle</source>
        <translation>Über 3D Zindle</translation>
    </message>
    <message>
        <source>3D Zindle %1. Licence of the launcher: %2.</source>
        <translation>3D Zindle %1. Lizenz des Starters: %2.</translation>
    </message>
    <message>
        <source>The game &quot;Grix&quot; is made by pelorin (GitHub user). Licence: %1.</source>
        <translation>Das Spiel „Grix“ stammt von pelorin (GitHub-Benutzer). Lizenz: %1.</translation>
    </message>
    <message>
        <source>The game&apos;s logo and fonts are trademarks of their holder.</source>
        <extracomment>Follows the sentence that says what the launcher is and is not, with a space between.</extracomment>
        <translation>Logo und Schriften des Spiels sind Marken ihres Inhabers.</translation>
    </message>
    <message>
        <source>Godot Engine is free software under the MIT licence (godotengine.org).</source>
        <translation>Die Godot Engine ist freie Software unter der MIT-Lizenz (godotengine.org).</translation>
    </message>
    <message>
        <source>Based on %1, Unlicense.</source>
        <translation>Basiert auf %1, Unlicense.</translation>
    </message>
    <message>
        <source>Nothing is sent anywhere; the app only downloads the game from GitHub and the engine from godotengine/godot releases.</source>
        <translation>Es wird nichts gesendet; die Anwendung lädt nur das Spiel von GitHub und die Engine aus den Veröffentlichungen von godotengine/godot herunter.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>AppState</name>
    <message>
        <source>Not downloaded</source>
        <translation>Nicht heruntergeladen</translation>
    </message>
    <message>
        <source>Downloading: %1</source>
        <translation>Wird heruntergeladen: %1</translation>
    </message>
    <message>
        <source>Setting up: %1</source>
        <translation>Wird eingerichtet: %1</translation>
    </message>
    <message>
        <source>Needs something: %1</source>
        <translation>Handlungsbedarf: %1</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Starting the game…</source>
        <translation>Das Spiel wird gestartet…</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Spiel läuft</translation>
    </message>
    <message>
        <source>Setup not finished</source>
        <translation>Einrichtung nicht abgeschlossen</translation>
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
        <translation>Zeitüberschreitung beim Herunterladen der Prüfsummenliste der Engine.</translation>
    </message>
    <message>
        <source>Could not get the engine checksum list (error %1).</source>
        <translation>Die Prüfsummenliste der Engine konnte nicht abgerufen werden (Fehler %1).</translation>
    </message>
    <message>
        <source>the engine checksum list&apos;s address</source>
        <translation>die Adresse der Prüfsummenliste der Engine</translation>
    </message>
    <message>
        <source>The engine checksum list is too large.</source>
        <translation>Die Prüfsummenliste der Engine ist zu groß.</translation>
    </message>
    <message>
        <source>Bad checksum address.</source>
        <translation>Ungültige Adresse der Prüfsummen.</translation>
    </message>
    <message>
        <source>The checksum list has no entry for %1.</source>
        <translation>Die Prüfsummenliste hat keinen Eintrag für %1.</translation>
    </message>
</context>
<context>
    <name>Controls</name>
    <message>
        <source>Accelerate</source>
        <translation>Beschleunigen</translation>
    </message>
    <message>
        <source>Brake / reverse</source>
        <translation>Bremsen / Rückwärts</translation>
    </message>
    <message>
        <source>Steer left</source>
        <translation>Nach links lenken</translation>
    </message>
    <message>
        <source>Steer right</source>
        <translation>Nach rechts lenken</translation>
    </message>
    <message>
        <source>Change camera</source>
        <translation>Kamera wechseln</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Umschalt</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Meta</source>
        <translation>Meta</translation>
    </message>
    <message>
        <source>left stick left</source>
        <translation>linker Stick links</translation>
    </message>
    <message>
        <source>left stick right</source>
        <translation>linker Stick rechts</translation>
    </message>
    <message>
        <source>left stick up</source>
        <translation>linker Stick hoch</translation>
    </message>
    <message>
        <source>left stick down</source>
        <translation>linker Stick runter</translation>
    </message>
    <message>
        <source>right stick left</source>
        <translation>rechter Stick links</translation>
    </message>
    <message>
        <source>right stick right</source>
        <translation>rechter Stick rechts</translation>
    </message>
    <message>
        <source>right stick up</source>
        <translation>rechter Stick hoch</translation>
    </message>
    <message>
        <source>right stick down</source>
        <translation>rechter Stick runter</translation>
    </message>
    <message>
        <source>gamepad left trigger</source>
        <translation>linker Gamepad-Trigger</translation>
    </message>
    <message>
        <source>gamepad right trigger</source>
        <translation>rechter Gamepad-Trigger</translation>
    </message>
    <message>
        <source>gamepad axis %1</source>
        <translation>Gamepad-Achse %1</translation>
    </message>
    <message>
        <source>gamepad %1</source>
        <translation>%1 (Gamepad)</translation>
    </message>
    <message>
        <source>left shoulder</source>
        <translation>linke Schultertaste</translation>
    </message>
    <message>
        <source>right shoulder</source>
        <translation>rechte Schultertaste</translation>
    </message>
    <message>
        <source>left trigger</source>
        <translation>linker Trigger</translation>
    </message>
    <message>
        <source>right trigger</source>
        <translation>rechter Trigger</translation>
    </message>
    <message>
        <source>left stick press</source>
        <translation>linker Stick gedrückt</translation>
    </message>
    <message>
        <source>right stick press</source>
        <translation>rechter Stick gedrückt</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>D-pad up</source>
        <translation>Steuerkreuz oben</translation>
    </message>
    <message>
        <source>D-pad down</source>
        <translation>Steuerkreuz unten</translation>
    </message>
    <message>
        <source>D-pad left</source>
        <translation>Steuerkreuz links</translation>
    </message>
    <message>
        <source>D-pad right</source>
        <translation>Steuerkreuz rechts</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>misc button</source>
        <translation>Zusatztaste</translation>
    </message>
    <message>
        <source>paddle %1</source>
        <translation>Paddle %1</translation>
    </message>
    <message>
        <source>touchpad</source>
        <translation>Touchpad</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Backtab</source>
        <translation>Rück-Tab</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Eingabetaste</translation>
    </message>
    <message>
        <source>Keypad Enter</source>
        <translation>Eingabetaste (Ziffernblock)</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfg</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Print Screen</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>SysRq</source>
        <translation>S-Abf</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Pos1</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Left arrow</source>
        <translation>Pfeil nach links</translation>
    </message>
    <message>
        <source>Up arrow</source>
        <translation>Pfeil nach oben</translation>
    </message>
    <message>
        <source>Right arrow</source>
        <translation>Pfeil nach rechts</translation>
    </message>
    <message>
        <source>Down arrow</source>
        <translation>Pfeil nach unten</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Bild auf</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Bild ab</translation>
    </message>
    <message>
        <source>Caps Lock</source>
        <translation>Feststelltaste</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Num-Taste</translation>
    </message>
    <message>
        <source>Scroll Lock</source>
        <translation>Rollen</translation>
    </message>
    <message>
        <source>Keypad *</source>
        <translation>Ziffernblock *</translation>
    </message>
    <message>
        <source>Keypad /</source>
        <translation>Ziffernblock /</translation>
    </message>
    <message>
        <source>Keypad -</source>
        <translation>Ziffernblock -</translation>
    </message>
    <message>
        <source>Keypad .</source>
        <translation>Ziffernblock .</translation>
    </message>
    <message>
        <source>Keypad +</source>
        <translation>Ziffernblock +</translation>
    </message>
    <message>
        <source>Keypad %1</source>
        <translation>Ziffernblock %1</translation>
    </message>
    <message>
        <source>Launch %1</source>
        <translation>Programmstart %1</translation>
    </message>
    <message>
        <source>Left Super</source>
        <translation>Super links</translation>
    </message>
    <message>
        <source>Right Super</source>
        <translation>Super rechts</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Left Hyper</source>
        <translation>Hyper links</translation>
    </message>
    <message>
        <source>Right Hyper</source>
        <translation>Hyper rechts</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Left Direction</source>
        <translation>Richtung links</translation>
    </message>
    <message>
        <source>Right Direction</source>
        <translation>Richtung rechts</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Volume Down</source>
        <translation>Leiser</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Volume Up</source>
        <translation>Lauter</translation>
    </message>
    <message>
        <source>Bass Boost</source>
        <translation>Bassverstärkung</translation>
    </message>
    <message>
        <source>Bass Up</source>
        <translation>Bass +</translation>
    </message>
    <message>
        <source>Bass Down</source>
        <translation>Bass -</translation>
    </message>
    <message>
        <source>Treble Up</source>
        <translation>Höhen +</translation>
    </message>
    <message>
        <source>Treble Down</source>
        <translation>Höhen -</translation>
    </message>
    <message>
        <source>Media Play</source>
        <translation>Medien: Wiedergabe</translation>
    </message>
    <message>
        <source>Media Stop</source>
        <translation>Medien: Stopp</translation>
    </message>
    <message>
        <source>Previous Track</source>
        <translation>Vorheriger Titel</translation>
    </message>
    <message>
        <source>Next Track</source>
        <translation>Nächster Titel</translation>
    </message>
    <message>
        <source>Media Record</source>
        <translation>Medien: Aufnahme</translation>
    </message>
    <message>
        <source>Home Page</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Standby</source>
        <translation>Standby</translation>
    </message>
    <message>
        <source>Open URL</source>
        <translation>Adresse öffnen</translation>
    </message>
    <message>
        <source>Launch Mail</source>
        <translation>E-Mail starten</translation>
    </message>
    <message>
        <source>Launch Media</source>
        <translation>Medien starten</translation>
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
        <translation>Globus</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Tastatur</translation>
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
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Apostrophe</source>
        <translation>Apostroph</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Komma</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>Minus</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>Slash</source>
        <translation>Schrägstrich</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Semikolon</translation>
    </message>
    <message>
        <source>Backslash</source>
        <translation>Backslash</translation>
    </message>
    <message>
        <source>Backtick</source>
        <translation>Gravis</translation>
    </message>
    <message>
        <source>No-break space</source>
        <translation>Geschütztes Leerzeichen</translation>
    </message>
    <message>
        <source>Soft hyphen</source>
        <translation>Bedingter Trennstrich</translation>
    </message>
    <message>
        <source>button %1</source>
        <translation>Taste %1</translation>
    </message>
    <message>
        <source>left mouse button</source>
        <translation>linke Maustaste</translation>
    </message>
    <message>
        <source>right mouse button</source>
        <translation>rechte Maustaste</translation>
    </message>
    <message>
        <source>middle mouse button</source>
        <translation>mittlere Maustaste</translation>
    </message>
    <message>
        <source>mouse wheel up</source>
        <translation>Mausrad nach oben</translation>
    </message>
    <message>
        <source>mouse wheel down</source>
        <translation>Mausrad nach unten</translation>
    </message>
    <message>
        <source>mouse wheel left</source>
        <translation>Mausrad nach links</translation>
    </message>
    <message>
        <source>mouse wheel right</source>
        <translation>Mausrad nach rechts</translation>
    </message>
    <message>
        <source>mouse back button</source>
        <translation>Maustaste Zurück</translation>
    </message>
    <message>
        <source>mouse forward button</source>
        <translation>Maustaste Vorwärts</translation>
    </message>
    <message>
        <source>mouse button %1</source>
        <translation>Maustaste %1</translation>
    </message>
</context>
<context>
    <name>Desktop</name>
    <message>
        <source>The folder could not be opened</source>
        <translation>Der Ordner konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Nothing on this computer could open the folder (no file manager answered). It is here:

%1</source>
        <translation>Kein Programm auf diesem Computer konnte den Ordner öffnen (kein Dateimanager hat geantwortet). Er befindet sich hier:

%1</translation>
    </message>
    <message>
        <source>The page could not be opened</source>
        <translation>Die Seite konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Nothing on this computer could open the address (no web browser answered). Copy it into a web browser:

%1</source>
        <translation>Kein Programm auf diesem Computer konnte die Adresse öffnen (kein Webbrowser hat geantwortet). Kopieren Sie sie in einen Webbrowser:

%1</translation>
    </message>
</context>
<context>
    <name>Download</name>
    <message>
        <source>The address %1 is refused: downloads need HTTPS (plain HTTP only to this computer).</source>
        <translation>Die Adresse %1 wird abgelehnt: Downloads benötigen HTTPS (einfaches HTTP nur zu diesem Computer).</translation>
    </message>
    <message>
        <source>The server redirected the download from HTTPS to the unprotected address %1, which is refused.</source>
        <translation>Der Server hat den Download von HTTPS auf die ungeschützte Adresse %1 umgeleitet; sie wird abgelehnt.</translation>
    </message>
    <message>
        <source>Check that this computer is online, then try again.</source>
        <translation>Prüfen Sie, ob dieser Computer mit dem Internet verbunden ist, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source> (%1)</source>
        <extracomment>The system&apos;s reason for a failure, inside a sentence: &quot; (Connection refused)&quot;.</extracomment>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>The address of %1 could not be found%2.</source>
        <translation>Die Adresse von %1 wurde nicht gefunden%2.</translation>
    </message>
    <message>
        <source>The connection to %1 was refused%2. Check that this computer is online and that no firewall or proxy blocks the connection, then try again.</source>
        <translation>Die Verbindung zu %1 wurde abgelehnt%2. Prüfen Sie, ob dieser Computer mit dem Internet verbunden ist und weder eine Firewall noch ein Proxy die Verbindung blockiert, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The secure connection to %1 could not be verified%2. Install the system&apos;s CA certificates (the package ca-certificates); behind a proxy that intercepts secure connections, add the proxy&apos;s certificate to them. Then try again.</source>
        <translation>Die sichere Verbindung zu %1 konnte nicht überprüft werden%2. Installieren Sie die CA-Zertifikate des Systems (das Paket ca-certificates); hinter einem Proxy, der sichere Verbindungen abfängt, fügen Sie ihnen das Zertifikat des Proxys hinzu. Versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost%2.</source>
        <translation>Die Verbindung zu %1 wurde unterbrochen%2.</translation>
    </message>
    <message>
        <source>The proxy on the way to %1 failed%2. Check the proxy settings (https_proxy), then try again.</source>
        <translation>Der Proxy auf dem Weg zu %1 ist gescheitert%2. Prüfen Sie die Proxy-Einstellungen (https_proxy) und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The download from %1 failed%2.</source>
        <translation>Der Download von %1 ist fehlgeschlagen%2.</translation>
    </message>
    <message>
        <source>%1 was too slow or sent nothing.</source>
        <translation>%1 war zu langsam oder hat nichts gesendet.</translation>
    </message>
    <message>
        <source>%1 no longer exists on %2; a newer version of 3D Zindle may know where it moved.</source>
        <translation>%1 gibt es auf %2 nicht mehr; eine neuere Version von 3D Zindle weiß vielleicht, wohin sie umgezogen ist.</translation>
    </message>
    <message>
        <source>%1 refused; try again later.</source>
        <translation>%1 hat die Anfrage abgelehnt; versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>%1 has a problem of its own; try again later.</source>
        <translation>%1 hat selbst ein Problem; versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>%1 did not accept the request; try again later.</source>
        <translation>%1 hat die Anfrage nicht angenommen; versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The connection to %1 closed before the download was complete. Check that this computer is online, then try again.</source>
        <translation>Die Verbindung zu %1 wurde geschlossen, bevor der Download vollständig war. Prüfen Sie, ob dieser Computer mit dem Internet verbunden ist, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The server sent a part of the file that was not asked for.</source>
        <translation>Der Server hat einen Teil der Datei gesendet, der nicht angefordert wurde.</translation>
    </message>
    <message>
        <source>The server sent more than the %1 it announced for the file.</source>
        <translation>Der Server hat mehr als die angekündigten %1 für die Datei gesendet.</translation>
    </message>
    <message>
        <source>The server answered with error %1.</source>
        <translation>Der Server hat mit Fehler %1 geantwortet.</translation>
    </message>
    <message>
        <source>The download could not be moved to %1: %2</source>
        <translation>Der Download konnte nicht nach %1 verschoben werden: %2</translation>
    </message>
    <message>
        <source>the file&apos;s address</source>
        <translation>die Adresse der Datei</translation>
    </message>
    <message>
        <source>The server redirected the download too many times.</source>
        <translation>Der Server hat den Download zu oft umgeleitet.</translation>
    </message>
    <message>
        <source>The download timed out.</source>
        <translation>Zeitüberschreitung beim Download.</translation>
    </message>
    <message>
        <source>The connection to %1 was refused</source>
        <translation>Die Verbindung zu %1 wurde abgelehnt</translation>
    </message>
    <message>
        <source>The address of %1 could not be found</source>
        <translation>Die Adresse von %1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>The download from %1 stalled</source>
        <translation>Der Download von %1 stockt</translation>
    </message>
    <message>
        <source>The connection to %1 was lost</source>
        <translation>Die Verbindung zu %1 wurde unterbrochen</translation>
    </message>
    <message>
        <source>%1 answered with error %2</source>
        <translation>%1 hat mit Fehler %2 geantwortet</translation>
    </message>
    <message>
        <source>%1; trying again in %2 s (%3 of %4).</source>
        <translation>%1; neuer Versuch in %2 s (%3 von %4).</translation>
    </message>
    <message>
        <source>The file %1 is shorter than what was downloaded.</source>
        <translation>Die Datei %1 ist kürzer als das bereits Heruntergeladene.</translation>
    </message>
    <message>
        <source>Bad engine address.</source>
        <translation>Ungültige Adresse der Engine.</translation>
    </message>
    <message>
        <source>checksum for %1</source>
        <translation>Prüfsumme für %1</translation>
    </message>
    <message>
        <source>The engine download did not match its official checksum, so it was discarded.</source>
        <translation>Der Download der Engine stimmte nicht mit ihrer offiziellen Prüfsumme überein und wurde daher verworfen.</translation>
    </message>
    <message>
        <source>%1 of %2 · %3 · %4</source>
        <translation>%1 von %2 · %3 · %4</translation>
    </message>
    <message>
        <source>%1 of %2 · %3</source>
        <translation>%1 von %2 · %3</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Wird gestartet…</translation>
    </message>
    <message>
        <source>Bad game address.</source>
        <translation>Ungültige Adresse des Spiels.</translation>
    </message>
</context>
<context>
    <name>Duration</name>
    <message numerus="yes">
        <source>%Ln seconds</source>
        <translation>
            <numerusform>%Ln Sekunde</numerusform>
            <numerusform>%Ln Sekunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln minutes</source>
        <translation>
            <numerusform>%Ln Minute</numerusform>
            <numerusform>%Ln Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln hours</source>
        <translation>
            <numerusform>%Ln Stunde</numerusform>
            <numerusform>%Ln Stunden</numerusform>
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
        <translation>Dieses Spiel braucht die C#-Ausgabe (.NET) von Godot, die diese Anwendung nicht einrichtet.</translation>
    </message>
    <message>
        <source>The Godot app was not found after unpacking.</source>
        <translation>Das Godot-Programm wurde nach dem Entpacken nicht gefunden.</translation>
    </message>
    <message>
        <source>Could not put the engine in place: %1</source>
        <translation>Die Engine konnte nicht an ihren Platz gebracht werden: %1</translation>
    </message>
    <message>
        <source>Reinstall the game and the engine (Settings, &quot;Reinstall&quot;), then try again.</source>
        <extracomment>&quot;Settings&quot; and &quot;Reinstall&quot; are the names of the window&apos;s buttons.</extracomment>
        <translation>Installieren Sie das Spiel und die Engine neu („Einstellungen“, „Neu installieren“) und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The Godot engine at %1 cannot start: %2</source>
        <translation>Die Godot-Engine unter %1 kann nicht starten: %2</translation>
    </message>
    <message>
        <source>32-bit x86 processors</source>
        <translation>32-Bit-x86-Prozessoren</translation>
    </message>
    <message>
        <source>x86-64 processors</source>
        <translation>x86-64-Prozessoren</translation>
    </message>
    <message>
        <source>32-bit ARM processors</source>
        <translation>32-Bit-ARM-Prozessoren</translation>
    </message>
    <message>
        <source>64-bit ARM processors</source>
        <translation>64-Bit-ARM-Prozessoren</translation>
    </message>
    <message>
        <source>RISC-V processors</source>
        <translation>RISC-V-Prozessoren</translation>
    </message>
    <message>
        <source>64-bit PowerPC processors</source>
        <translation>64-Bit-PowerPC-Prozessoren</translation>
    </message>
    <message>
        <source>another kind of processor (ELF machine %1)</source>
        <translation>eine andere Art von Prozessor (ELF-Maschine %1)</translation>
    </message>
    <message>
        <source>it is not marked as a program.</source>
        <translation>sie ist nicht als ausführbar markiert.</translation>
    </message>
    <message>
        <source>the program that runs it, %1, is missing. Install it, then try again.</source>
        <translation>das Programm, das sie ausführt, %1, fehlt. Installieren Sie es und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>it is not a program this computer can run.</source>
        <translation>sie ist kein Programm, das dieser Computer ausführen kann.</translation>
    </message>
    <message>
        <source>it is built for %1, and this computer has %2, which cannot run it.</source>
        <translation>sie ist für %1 gebaut, und dieser Computer hat %2, die sie nicht ausführen können.</translation>
    </message>
    <message>
        <source>the system&apos;s program loader %1, which it needs, is missing.</source>
        <translation>der Programmlader %1 des Systems, den sie braucht, fehlt.</translation>
    </message>
    <message>
        <source>The Godot engine cannot start: %1</source>
        <translation>Die Godot-Engine kann nicht starten: %1</translation>
    </message>
    <message>
        <source>the system library %1 is missing. Install the package that provides it, then try again.</source>
        <translation>die Systembibliothek %1 fehlt. Installieren Sie das Paket, das sie bereitstellt, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>the system library %1 is missing. Install the package that provides it (on Debian and Ubuntu: %2), then try again.</source>
        <translation>die Systembibliothek %1 fehlt. Installieren Sie das Paket, das sie bereitstellt (unter Debian und Ubuntu: %2), und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>A list of the libraries&apos; names.</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source>the system libraries %1 are missing. Install the packages that provide them, then try again.</source>
        <translation>die Systembibliotheken %1 fehlen. Installieren Sie die Pakete, die sie bereitstellen, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>the system libraries %1 are missing. Install the packages that provide them (on Debian and Ubuntu: %2), then try again.</source>
        <translation>die Systembibliotheken %1 fehlen. Installieren Sie die Pakete, die sie bereitstellen (unter Debian und Ubuntu: %2), und versuchen Sie es dann erneut.</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>The game could not be started: %1</source>
        <extracomment>The reason is a sentence of its own, which ends with a full stop where it has one.</extracomment>
        <translation>Das Spiel konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>%1; a game that closes within its first %2 counts as a failure.</source>
        <extracomment>%1 says how the game ended (&quot;The game closed by itself after 3 seconds&quot;), %2 is a duration (&quot;10 seconds&quot;).</extracomment>
        <translation>%1; ein Spiel, das innerhalb von %2 nach dem Start endet, gilt als fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Details anzeigen</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Details ausblenden</translation>
    </message>
</context>
<context>
    <name>FileDigest</name>
    <message>
        <source>The SHA-256 computation could not be started.</source>
        <translation>Die SHA-256-Berechnung konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The SHA-512 computation could not be started.</source>
        <translation>Die SHA-512-Berechnung konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The SHA-256 computation failed.</source>
        <translation>Die SHA-256-Berechnung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The SHA-512 computation failed.</source>
        <translation>Die SHA-512-Berechnung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Der Ordner %1 konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>%1 could not be deleted: %2.</source>
        <translation>%1 konnte nicht gelöscht werden: %2.</translation>
    </message>
    <message>
        <source>%1 could not be deleted completely.</source>
        <translation>%1 konnte nicht vollständig gelöscht werden.</translation>
    </message>
    <message>
        <source>There is not enough free space in %1: %2 are needed and %3 are free.</source>
        <translation>In %1 ist nicht genug Platz frei: %2 werden benötigt, %3 sind frei.</translation>
    </message>
    <message>
        <source>The folder %1 could not be written.</source>
        <translation>In den Ordner %1 konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>Folders</name>
    <message>
        <source>No home folder is set (HOME and %1 are empty or cannot be used), so 3D Zindle has no folder to keep %2 in.</source>
        <translation>Es ist kein persönlicher Ordner festgelegt (HOME und %1 sind leer oder unbrauchbar), daher hat 3D Zindle keinen Ordner für %2.</translation>
    </message>
    <message>
        <source>Reveal in Finder</source>
        <translation>Im Finder zeigen</translation>
    </message>
    <message>
        <source>Show in file manager</source>
        <translation>Im Dateimanager anzeigen</translation>
    </message>
    <message>
        <source>the game</source>
        <translation>das Spiel</translation>
    </message>
    <message>
        <source>its downloads</source>
        <translation>seine Downloads</translation>
    </message>
    <message>
        <source>its log</source>
        <translation>sein Protokoll</translation>
    </message>
    <message>
        <source>its settings</source>
        <translation>seine Einstellungen</translation>
    </message>
    <message>
        <source>No save folder yet (it appears under %1 after the game saves something).</source>
        <translation>Noch kein Ordner für Spielstände (er erscheint unter %1, sobald das Spiel etwas speichert).</translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>The game %1 after %2</source>
        <translation>Das Spiel wurde nach %2 %1</translation>
    </message>
    <message>
        <source>%1. Last lines of the log:

%2</source>
        <translation>%1. Letzte Zeilen des Protokolls:

%2</translation>
    </message>
    <message>
        <source>The game could not be started: %1</source>
        <translation>Das Spiel konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>the game closed unexpectedly</source>
        <translation>das Spiel wurde unerwartet beendet</translation>
    </message>
    <message>
        <source>This is a 3D game and may run slowly on older Macs.</source>
        <translation>Dies ist ein 3D-Spiel und läuft auf älteren Macs eventuell langsam.</translation>
    </message>
    <message>
        <source>This is a 3D game and may run slowly on older computers.</source>
        <translation>Dies ist ein 3D-Spiel und läuft auf älteren Computern eventuell langsam.</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>Preparing the game&apos;s files: %1 of %2</source>
        <translation>Dateien des Spiels werden vorbereitet: %1 von %2</translation>
    </message>
    <message>
        <source>First-time setup, this can take a minute or more</source>
        <translation>Erste Einrichtung, das kann eine Minute oder länger dauern</translation>
    </message>
    <message>
        <source>Godot is preparing the game&apos;s files…</source>
        <translation>Godot bereitet die Dateien des Spiels vor…</translation>
    </message>
    <message>
        <source>Godot 3 prepares the game in its editor. A Godot window opens for a moment and is closed automatically; please leave it alone.</source>
        <translation>Godot 3 bereitet das Spiel in seinem Editor vor. Ein Godot-Fenster öffnet sich kurz und wird von selbst geschlossen; bitte lassen Sie es in Ruhe.</translation>
    </message>
    <message>
        <source>Setup was cancelled.</source>
        <translation>Die Einrichtung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Godot did not finish preparing the game&apos;s files; it %1: %2</source>
        <translation>Godot wurde %1, bevor die Dateien des Spiels vorbereitet waren: %2</translation>
    </message>
    <message>
        <source>Godot did not finish preparing the game&apos;s files; it %1.</source>
        <translation>Godot wurde %1, bevor die Dateien des Spiels vorbereitet waren.</translation>
    </message>
    <message>
        <source>Its last error: %1</source>
        <translation>Sein letzter Fehler: %1</translation>
    </message>
    <message>
        <source>Files not imported: %L1 of %L2.</source>
        <translation>Nicht importierte Dateien: %L1 von %L2.</translation>
    </message>
    <message>
        <source>Open &quot;Show log&quot; for details.</source>
        <extracomment>&quot;Show log&quot; is the name of the window&apos;s button that opens the log.</extracomment>
        <translation>Details unter „Protokoll anzeigen“.</translation>
    </message>
</context>
<context>
    <name>InstallLock</name>
    <message>
        <source>The folder %1 cannot be written: %2.</source>
        <translation>In den Ordner %1 kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>the lock file could not be created there</source>
        <translation>die Sperrdatei konnte dort nicht angelegt werden</translation>
    </message>
    <message>
        <source>Another 3D Zindle is downloading the game.</source>
        <translation>Eine andere Instanz von 3D Zindle lädt gerade das Spiel herunter.</translation>
    </message>
    <message>
        <source>Another 3D Zindle is setting up the game.</source>
        <translation>Eine andere Instanz von 3D Zindle richtet gerade das Spiel ein.</translation>
    </message>
    <message>
        <source>Another 3D Zindle is checking the installed files.</source>
        <translation>Eine andere Instanz von 3D Zindle prüft gerade die installierten Dateien.</translation>
    </message>
    <message>
        <source>Another 3D Zindle is playing the game.</source>
        <translation>In einer anderen Instanz von 3D Zindle läuft gerade das Spiel.</translation>
    </message>
    <message>
        <source>Another 3D Zindle is removing the installation.</source>
        <translation>Eine andere Instanz von 3D Zindle entfernt gerade die Installation.</translation>
    </message>
    <message>
        <source>Another 3D Zindle is already working on the installation.</source>
        <translation>Eine andere Instanz von 3D Zindle arbeitet bereits an der Installation.</translation>
    </message>
    <message>
        <source>The game or its engine is still running from the install folder (process %1). Quit it, or end it with &quot;kill %1&quot;, then try again.</source>
        <translation>Das Spiel oder seine Engine läuft noch aus dem Installationsordner (Prozess %1). Schließen Sie es oder beenden Sie es mit „kill %1“ und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The game or its engine is still running from the install folder (processes %1 and %2). Quit them, or end them with &quot;kill %3&quot;, then try again.</source>
        <translation>Das Spiel oder seine Engine läuft noch aus dem Installationsordner (Prozesse %1 und %2). Schließen Sie sie oder beenden Sie sie mit „kill %3“ und versuchen Sie es dann erneut.</translation>
    </message>
</context>
<context>
    <name>InstallRecord</name>
    <message>
        <source>The install record %1 could not be written: %2</source>
        <translation>Der Installationsvermerk %1 konnte nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>Licence</name>
    <message>
        <source>Unlicense (public domain)</source>
        <translation>Unlicense (gemeinfrei)</translation>
    </message>
    <message>
        <source>CC0 1.0 (public domain)</source>
        <translation>CC0 1.0 (gemeinfrei)</translation>
    </message>
    <message>
        <source>See %1: %2</source>
        <translation>Siehe %1: %2</translation>
    </message>
    <message>
        <source>No licence file found in the repository</source>
        <translation>Keine Lizenzdatei im Repository gefunden</translation>
    </message>
</context>
<context>
    <name>Log</name>
    <message>
        <source>The log could not be saved to %1.</source>
        <translation>Das Protokoll konnte nicht unter %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>The log is empty.</source>
        <translation>Das Protokoll ist leer.</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>Speichern…</translation>
    </message>
    <message>
        <source>Save the log</source>
        <translation>Protokoll speichern</translation>
    </message>
    <message>
        <source>Open log folder</source>
        <translation>Protokollordner öffnen</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Play</source>
        <translation>Spielen</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>A newer version of the game is available.</source>
        <translation>Eine neuere Version des Spiels ist verfügbar.</translation>
    </message>
    <message>
        <source>Downloads the game and the Godot engine once, %1. Nothing to type.</source>
        <translation>Lädt das Spiel und die Godot-Engine einmalig herunter, %1. Keine Eingabe nötig.</translation>
    </message>
    <message>
        <source>a one-time download</source>
        <translation>ein einmaliger Download</translation>
    </message>
    <message>
        <source>Licence: %1</source>
        <translation>Lizenz: %1</translation>
    </message>
    <message>
        <source>A 3D racing game made with Godot. Details appear after the first download.</source>
        <translation>Ein mit Godot erstelltes 3D-Rennspiel. Details erscheinen nach dem ersten Download.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Windowed</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Verify and repair</source>
        <translation>Überprüfen und reparieren</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>The README lists no controls; these come from the game&apos;s input settings. On-screen buttons can be clicked with the mouse.</source>
        <translation>Die README nennt keine Steuerung; diese stammt aus den Eingabeeinstellungen des Spiels. Schaltflächen auf dem Bildschirm lassen sich mit der Maus anklicken.</translation>
    </message>
    <message>
        <source>See README. The controls are read from the game after it is downloaded.</source>
        <translation>Siehe README. Die Steuerung wird aus dem Spiel gelesen, sobald es heruntergeladen ist.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Show log</source>
        <translation>Protokoll anzeigen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
</context>
<context>
    <name>Maintenance</name>
    <message>
        <source>Updating the game. Save files are kept (Godot stores them outside this app&apos;s folder).</source>
        <translation>Das Spiel wird aktualisiert. Spielstände bleiben erhalten (Godot speichert sie außerhalb des Ordners dieser Anwendung).</translation>
    </message>
    <message>
        <source>removing the installation</source>
        <translation>Entfernen der Installation</translation>
    </message>
    <message numerus="yes">
        <source>%Ln items removed</source>
        <translation>
            <numerusform>%Ln Eintrag entfernt</numerusform>
            <numerusform>%Ln Einträge entfernt</numerusform>
        </translation>
    </message>
    <message>
        <source>about %1</source>
        <translation>etwa %1</translation>
    </message>
    <message>
        <source>about %1 for the engine, plus the game (its size is not announced)</source>
        <translation>etwa %1 für die Engine, dazu das Spiel (seine Größe wird nicht angegeben)</translation>
    </message>
    <message>
        <source>about %1 for the game, plus the engine (its size is not announced)</source>
        <translation>etwa %1 für das Spiel, dazu die Engine (ihre Größe wird nicht angegeben)</translation>
    </message>
</context>
<context>
    <name>Manifest</name>
    <message>
        <source>The manifest %1 could not be written: %2</source>
        <translation>Das Manifest %1 konnte nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>PartNames</name>
    <message>
        <source>the game</source>
        <translation>das Spiel</translation>
    </message>
    <message>
        <source>Godot %1</source>
        <translation>Godot %1</translation>
    </message>
    <message>
        <source>the game&apos;s address</source>
        <translation>die Adresse des Spiels</translation>
    </message>
    <message>
        <source>Godot %1&apos;s address</source>
        <translation>die Adresse von Godot %1</translation>
    </message>
</context>
<context>
    <name>ProcessEnding</name>
    <message>
        <source>exited with code %1</source>
        <translation>mit Code %1 beendet</translation>
    </message>
    <message>
        <source>ended by signal %1</source>
        <translation>durch Signal %1 beendet</translation>
    </message>
    <message>
        <source>ended by signal %1 (%2)</source>
        <translation>durch Signal %1 (%2) beendet</translation>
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
        <translation>Das heruntergeladene Spiel hat bis %1 Ordner tief in seinem Archiv keine Datei project.godot; der Starter sucht nicht tiefer.</translation>
    </message>
    <message>
        <source>The game&apos;s project file (project.godot) is too large to read: %1, more than the 16 MiB limit.</source>
        <translation>Die Projektdatei des Spiels (project.godot) ist zu groß zum Lesen: %1, mehr als die Grenze von 16 MiB.</translation>
    </message>
    <message>
        <source>The game&apos;s project file (project.godot) cannot be read: it is not a regular file inside the game&apos;s folder, or the system refused to read it.</source>
        <translation>Die Projektdatei des Spiels (project.godot) kann nicht gelesen werden: sie ist keine gewöhnliche Datei im Ordner des Spiels, oder das System hat das Lesen verweigert.</translation>
    </message>
    <message>
        <source>The game&apos;s project file (project.godot) gives its config_version in bytes that are not text.</source>
        <translation>Die Projektdatei des Spiels (project.godot) gibt ihre config_version in Bytes an, die kein Text sind.</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>Vorgang abgebrochen</translation>
    </message>
</context>
<context>
    <name>Quit</name>
    <message>
        <source>A download is in progress. Quit and stop it?</source>
        <translation>Ein Download läuft. Beenden und ihn abbrechen?</translation>
    </message>
    <message>
        <source>What has arrived is kept; the download continues the next time you press Play.</source>
        <translation>Was bereits angekommen ist, bleibt erhalten; der Download geht weiter, wenn Sie das nächste Mal „Spielen“ drücken.</translation>
    </message>
    <message>
        <source>Quit and stop the download</source>
        <translation>Beenden und Download abbrechen</translation>
    </message>
    <message>
        <source>Keep downloading</source>
        <translation>Weiter herunterladen</translation>
    </message>
    <message>
        <source>The setup is in progress. Quit and stop it?</source>
        <translation>Die Einrichtung läuft. Beenden und sie abbrechen?</translation>
    </message>
    <message>
        <source>Nothing half-done is kept; the setup runs again the next time you press Play.</source>
        <translation>Nichts Halbfertiges wird behalten; die Einrichtung läuft erneut, wenn Sie das nächste Mal „Spielen“ drücken.</translation>
    </message>
    <message>
        <source>Quit and stop the setup</source>
        <translation>Beenden und Einrichtung abbrechen</translation>
    </message>
    <message>
        <source>Keep setting up</source>
        <translation>Weiter einrichten</translation>
    </message>
    <message>
        <source>The game is still running</source>
        <translation>Das Spiel läuft noch</translation>
    </message>
    <message>
        <source>Quitting will close the game too.</source>
        <translation>Beim Beenden wird auch das Spiel geschlossen.</translation>
    </message>
    <message>
        <source>Quit and close the game</source>
        <translation>Beenden und Spiel schließen</translation>
    </message>
    <message>
        <source>Keep playing</source>
        <translation>Weiterspielen</translation>
    </message>
</context>
<context>
    <name>Repair</name>
    <message>
        <source>The repair was cancelled.</source>
        <translation>Die Reparatur wurde abgebrochen.</translation>
    </message>
    <message>
        <source>%1 could not be restored: %2</source>
        <translation>%1 konnte nicht wiederhergestellt werden: %2</translation>
    </message>
    <message>
        <source>The restored files could not be written: %1</source>
        <translation>Die wiederhergestellten Dateien konnten nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The record of the game&apos;s files could not be read.</source>
        <translation>Die Liste der Dateien des Spiels konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>restoring the game&apos;s files</source>
        <translation>Wiederherstellen der Dateien des Spiels</translation>
    </message>
    <message>
        <source>The game on its host has changed since it was installed, so its damaged files cannot be restored from it. Update the game instead (save files are kept).</source>
        <translation>Das Spiel hat sich auf seinem Host seit der Installation geändert, daher können seine beschädigten Dateien nicht von dort wiederhergestellt werden. Aktualisieren Sie stattdessen das Spiel (Spielstände bleiben erhalten).</translation>
    </message>
    <message>
        <source>repairing the engine…</source>
        <translation>Reparieren der Engine…</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Windowed</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Resolution (windowed)</source>
        <translation>Auflösung (im Fenster)</translation>
    </message>
    <message>
        <source>Update the game</source>
        <translation>Spiel aktualisieren</translation>
    </message>
    <message>
        <source>Reinstall</source>
        <translation>Neu installieren</translation>
    </message>
    <message>
        <source>Remove everything</source>
        <translation>Alles entfernen</translation>
    </message>
    <message>
        <source>Updating downloads the game again. Save files are kept: Godot stores them outside this app&apos;s folder.</source>
        <translation>Beim Aktualisieren wird das Spiel erneut heruntergeladen. Spielstände bleiben erhalten: Godot speichert sie außerhalb des Ordners dieser Anwendung.</translation>
    </message>
    <message>
        <source>Verify files</source>
        <translation>Dateien überprüfen</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Reparieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Show saves</source>
        <translation>Spielstände anzeigen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Remove everything?</source>
        <translation>Alles entfernen?</translation>
    </message>
    <message>
        <source>This deletes the downloaded game and engine and frees %1. Save files are not touched.</source>
        <translation>Dadurch werden das heruntergeladene Spiel und die Engine gelöscht und %1 freigegeben. Spielstände bleiben unberührt.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Reinstall?</source>
        <translation>Neu installieren?</translation>
    </message>
    <message>
        <source>This downloads the game and the engine again (%1 is installed now).</source>
        <translation>Dadurch werden das Spiel und die Engine erneut heruntergeladen (derzeit sind %1 installiert).</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>Setup</name>
    <message>
        <source>unpacking the engine</source>
        <translation>Entpacken der Engine</translation>
    </message>
    <message>
        <source>checking the engine download</source>
        <translation>Prüfen des Downloads der Engine</translation>
    </message>
    <message>
        <source>unpacking the game</source>
        <translation>Entpacken des Spiels</translation>
    </message>
    <message>
        <source>The same engine as before: Godot imports again only the files that changed.</source>
        <translation>Dieselbe Engine wie zuvor: Godot importiert nur die geänderten Dateien erneut.</translation>
    </message>
    <message>
        <source>The installed game at %1 could not be moved aside.</source>
        <translation>Das installierte Spiel unter %1 konnte nicht beiseitegeschoben werden.</translation>
    </message>
    <message>
        <source>The game could not be moved into place at %1.</source>
        <translation>Das Spiel konnte nicht nach %1 gebracht werden.</translation>
    </message>
    <message>
        <source>The reinstall could not be completed: %1</source>
        <translation>Die Neuinstallation konnte nicht abgeschlossen werden: %1</translation>
    </message>
    <message>
        <source>The update could not be downloaded: %1</source>
        <translation>Das Update konnte nicht heruntergeladen werden: %1</translation>
    </message>
    <message>
        <source>The download did not contain a Godot project (no project.godot).</source>
        <translation>Der Download enthielt kein Godot-Projekt (keine Datei project.godot).</translation>
    </message>
    <message>
        <source>the repository lists git submodules (.gitmodules). They are not part of the zip download, so the game may be missing files.</source>
        <translation>das Repository nennt Git-Submodule (.gitmodules). Diese sind nicht Teil des ZIP-Downloads, daher fehlen dem Spiel eventuell Dateien.</translation>
    </message>
    <message>
        <source>The Godot engine is missing after setup.</source>
        <translation>Die Godot-Engine fehlt nach der Einrichtung.</translation>
    </message>
    <message>
        <source>The game&apos;s archive and its unpacked files disagree about the engine it needs (%1 in the archive, %2 unpacked), so the game was not installed. The download may be damaged.</source>
        <translation>Laut dem Archiv des Spiels braucht es %1, laut seinen entpackten Dateien %2; daher wurde das Spiel nicht installiert. Der Download ist möglicherweise beschädigt.</translation>
    </message>
</context>
<context>
    <name>Signal</name>
    <message>
        <source>hang-up</source>
        <translation>aufgelegt</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>unterbrochen</translation>
    </message>
    <message>
        <source>quit</source>
        <translation>verlassen</translation>
    </message>
    <message>
        <source>illegal instruction</source>
        <translation>ungültiger Maschinenbefehl</translation>
    </message>
    <message>
        <source>trace trap</source>
        <translation>Haltepunkt erreicht</translation>
    </message>
    <message>
        <source>aborted</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>bus error</source>
        <translation>Busfehler</translation>
    </message>
    <message>
        <source>arithmetic error</source>
        <translation>Rechenfehler</translation>
    </message>
    <message>
        <source>killed</source>
        <translation>getötet</translation>
    </message>
    <message>
        <source>segmentation fault</source>
        <translation>Speicherzugriffsfehler</translation>
    </message>
    <message>
        <source>broken pipe</source>
        <translation>unterbrochene Pipe</translation>
    </message>
    <message>
        <source>alarm clock</source>
        <translation>Zeitgeber abgelaufen</translation>
    </message>
    <message>
        <source>terminated</source>
        <translation>beendet</translation>
    </message>
    <message>
        <source>processor time limit exceeded</source>
        <translation>Rechenzeitgrenze überschritten</translation>
    </message>
    <message>
        <source>file size limit exceeded</source>
        <translation>Dateigrößengrenze überschritten</translation>
    </message>
    <message>
        <source>bad system call</source>
        <translation>ungültiger Systemaufruf</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>State: %1</source>
        <translation>Zustand: %1</translation>
    </message>
    <message>
        <source>Another 3D Zindle is running.</source>
        <translation>Eine andere Instanz von 3D Zindle läuft.</translation>
    </message>
    <message>
        <source>Game: %1</source>
        <translation>Spiel: %1</translation>
    </message>
    <message>
        <source>Licence: %1</source>
        <translation>Lizenz: %1</translation>
    </message>
    <message>
        <source>Controls: none found in the game&apos;s input settings</source>
        <translation>Steuerung: keine in den Eingabeeinstellungen des Spiels gefunden</translation>
    </message>
    <message>
        <source>Controls:</source>
        <translation>Steuerung:</translation>
    </message>
    <message>
        <source>Install folder: %1</source>
        <translation>Installationsordner: %1</translation>
    </message>
    <message>
        <source>Save folder: %1 (exists)</source>
        <translation>Ordner für Spielstände: %1 (vorhanden)</translation>
    </message>
    <message>
        <source>Save folder: %1 (not yet)</source>
        <translation>Ordner für Spielstände: %1 (noch nicht vorhanden)</translation>
    </message>
    <message>
        <source>Installed: %1</source>
        <translation>Installiert: %1</translation>
    </message>
    <message>
        <source>Update: available</source>
        <translation>Update: verfügbar</translation>
    </message>
    <message>
        <source>Update: none</source>
        <translation>Update: keines</translation>
    </message>
    <message>
        <source>Update: unknown (the game host did not answer)</source>
        <translation>Update: unbekannt (der Host des Spiels hat nicht geantwortet)</translation>
    </message>
    <message>
        <source>Download size: %1</source>
        <translation>Downloadgröße: %1</translation>
    </message>
    <message>
        <source>unknown (no answer from the host)</source>
        <translation>unbekannt (keine Antwort vom Host)</translation>
    </message>
</context>
<context>
    <name>Terminal</name>
    <message>
        <source>%1 (see zindle --help)</source>
        <translation>%1 (siehe zindle --help)</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>one command at a time, not &quot;%1&quot; and &quot;%2&quot;</source>
        <translation>nur ein Befehl auf einmal, nicht „%1“ und „%2“</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>kein Befehl angegeben</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>unbekannter Befehl „%1“</translation>
    </message>
    <message>
        <source>--repair goes with verify only</source>
        <translation>--repair gehört nur zu verify</translation>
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
        <translation>Aufruf: zindle [BEFEHL] [--verbose] [--yes] [--repair]
Ohne Befehl öffnet zindle sein Fenster.

Befehle:
  play       einrichten, was fehlt, dann das Spiel spielen
  status     zeigen, was installiert ist, und beim Host des Spiels nachfragen, ob sich das Spiel geändert hat
  update     das Spiel erneut herunterladen (die Engine und die Spielstände bleiben erhalten), dann spielen
  reinstall  das Spiel und die Engine erneut herunterladen (Spielstände bleiben erhalten), dann spielen
  remove     alles löschen, was zindle installiert hat (Spielstände bleiben erhalten)
  verify     jede installierte Datei prüfen; mit --repair nur die beschädigten aus einem neuen Download wiederherstellen (Spielstände bleiben erhalten)

Optionen:
  -v, --verbose  das Protokoll laufend auf der Standardfehlerausgabe ausgeben
  -y, --yes      ohne Nachfrage fortfahren (reinstall, remove)
      --repair   prüfen, dann reparieren, was beschädigt ist oder fehlt
  -h, --help     diese Hilfe anzeigen
      --version  die Version anzeigen

Strg+C bricht die Einrichtung ab oder beendet das Spiel; ein zweites Strg+C beendet sofort.
Exit-Status: 0, wenn das Spiel normal endete (oder der Befehl seine Arbeit getan hat), 1,
wenn etwas Aufmerksamkeit braucht oder die Frage verneint wurde, 2 bei einem Aufruffehler,
130, wenn die Einrichtung abgebrochen wurde.</translation>
    </message>
    <message>
        <source>Some installed files are missing; zindle verify --repair restores them.</source>
        <translation>Einige installierte Dateien fehlen; zindle verify --repair stellt sie wieder her.</translation>
    </message>
    <message>
        <source>The log of this run is in %1</source>
        <translation>Das Protokoll dieses Laufs liegt in %1</translation>
    </message>
    <message>
        <source>y</source>
        <extracomment>The short answer yes to a &quot;[y/N]&quot; question, in lower case.</extracomment>
        <translation>j</translation>
    </message>
    <message>
        <source>yes</source>
        <extracomment>The answer yes to a &quot;[y/N]&quot; question, in lower case.</extracomment>
        <translation>ja</translation>
    </message>
    <message>
        <source>Reinstalling deletes the game and the Godot engine and downloads them again. Save files are kept.</source>
        <translation>Beim Neuinstallieren werden das Spiel und die Godot-Engine gelöscht und erneut heruntergeladen. Spielstände bleiben erhalten.</translation>
    </message>
    <message>
        <source>Reinstall? [y/N] </source>
        <translation>Neu installieren? [j/N] </translation>
    </message>
    <message>
        <source>Removing deletes %1 (%2). Save files are kept.</source>
        <translation>Beim Entfernen wird %1 gelöscht (%2). Spielstände bleiben erhalten.</translation>
    </message>
    <message>
        <source>Remove everything? [y/N] </source>
        <translation>Alles entfernen? [j/N] </translation>
    </message>
    <message>
        <source>%1 asks before it deletes anything, and standard input is not a terminal; run &quot;zindle %1 --yes&quot; to go ahead.</source>
        <translation>%1 fragt nach, bevor etwas gelöscht wird, und die Standardeingabe ist kein Terminal; führen Sie „zindle %1 --yes“ aus, um fortzufahren.</translation>
    </message>
</context>
<context>
    <name>TimeLeft</name>
    <message>
        <source>about %L1 s left</source>
        <translation>noch etwa %L1 s</translation>
    </message>
    <message>
        <source>about %L1 min left</source>
        <translation>noch etwa %L1 min</translation>
    </message>
    <message>
        <source>about %L1 min %L2 s left</source>
        <translation>noch etwa %L1 min %L2 s</translation>
    </message>
    <message>
        <source>about %L1 h left</source>
        <translation>noch etwa %L1 h</translation>
    </message>
    <message>
        <source>about %L1 h %L2 min left</source>
        <translation>noch etwa %L1 h %L2 min</translation>
    </message>
</context>
<context>
    <name>Unpack</name>
    <message>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>The archive %1 could not be read: %2.</source>
        <translation>Das Archiv %1 konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>a named pipe is refused; only files, folders and links are unpacked</source>
        <translation>eine benannte Pipe wird abgelehnt; nur Dateien, Ordner und Verknüpfungen werden entpackt</translation>
    </message>
    <message>
        <source>a device is refused; only files, folders and links are unpacked</source>
        <translation>ein Gerät wird abgelehnt; nur Dateien, Ordner und Verknüpfungen werden entpackt</translation>
    </message>
    <message>
        <source>a socket is refused; only files, folders and links are unpacked</source>
        <translation>ein Socket wird abgelehnt; nur Dateien, Ordner und Verknüpfungen werden entpackt</translation>
    </message>
    <message>
        <source>an entry of unknown type is refused</source>
        <translation>ein Eintrag unbekannter Art wird abgelehnt</translation>
    </message>
    <message>
        <source>a name that is not valid UTF-8 is refused</source>
        <translation>ein Name, der kein gültiges UTF-8 ist, wird abgelehnt</translation>
    </message>
    <message>
        <source>a path longer than %1 bytes is refused</source>
        <translation>ein Pfad, der länger als %1 Bytes ist, wird abgelehnt</translation>
    </message>
    <message>
        <source>a name longer than %1 bytes is refused</source>
        <translation>ein Name, der länger als %1 Bytes ist, wird abgelehnt</translation>
    </message>
    <message>
        <source>the archive holds more than the %1 its directory announces; unpacking stopped</source>
        <translation>das Archiv enthält mehr als die %1, die sein Verzeichnis angibt; das Entpacken wurde angehalten</translation>
    </message>
    <message>
        <source>Unpacking the download failed.</source>
        <translation>Das Entpacken des Downloads ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Unpacking the download failed: %1</source>
        <translation>Das Entpacken des Downloads ist fehlgeschlagen: %1</translation>
    </message>
</context>
<context>
    <name>Verification</name>
    <message>
        <source>%L1 of %L2 files · %3 of %4 · %5 · %6</source>
        <translation>%L1 von %L2 Dateien · %3 von %4 · %5 · %6</translation>
    </message>
    <message>
        <source>%L1 of %L2 files · %3 of %4 · %5</source>
        <translation>%L1 von %L2 Dateien · %3 von %4 · %5</translation>
    </message>
    <message>
        <source>verifying the files</source>
        <translation>Prüfen der Dateien</translation>
    </message>
    <message>
        <source>The verification was cancelled.</source>
        <translation>Die Überprüfung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 changed while it was being recorded.</source>
        <translation>%1 hat sich geändert, während es erfasst wurde.</translation>
    </message>
</context>
<context>
    <name>Verify</name>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln Datei</numerusform>
            <numerusform>%Ln Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: not installed.</source>
        <translation>%1: nicht installiert.</translation>
    </message>
    <message>
        <source>%1: not recorded (installed before its files were listed), so it cannot be checked.</source>
        <translation>%1: nicht erfasst (installiert, bevor seine Dateien aufgelistet wurden), daher nicht prüfbar.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln changed</source>
        <translation>
            <numerusform>%Ln geändert</numerusform>
            <numerusform>%Ln geändert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln missing</source>
        <translation>
            <numerusform>%Ln fehlt</numerusform>
            <numerusform>%Ln fehlen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unexpected</source>
        <translation>
            <numerusform>%Ln unerwartet</numerusform>
            <numerusform>%Ln unerwartet</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: repaired (%2 restored, %3 removed), now all %4 intact.</source>
        <translation>%1: repariert (%2 wiederhergestellt, %3 entfernt), jetzt alle %4 intakt.</translation>
    </message>
    <message>
        <source>%1: repaired (%2 restored, %3 removed), still %4.</source>
        <translation>%1: repariert (%2 wiederhergestellt, %3 entfernt), weiterhin %4.</translation>
    </message>
    <message>
        <source>%1: all %2 intact.</source>
        <translation>%1: alle %2 intakt.</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>restored</source>
        <extracomment>A file&apos;s state, before its path in the list of what the check found.</extracomment>
        <translation>wiederhergestellt</translation>
    </message>
    <message>
        <source>removed</source>
        <extracomment>A file&apos;s state, before its path.</extracomment>
        <translation>entfernt</translation>
    </message>
    <message>
        <source>changed</source>
        <extracomment>A file&apos;s state, before its path.</extracomment>
        <translation>geändert</translation>
    </message>
    <message>
        <source>missing</source>
        <extracomment>A file&apos;s state, before its path.</extracomment>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>unexpected</source>
        <extracomment>A file&apos;s state, before its path.</extracomment>
        <translation>unerwartet</translation>
    </message>
    <message>
        <source>No game is installed, so there is nothing to verify.</source>
        <translation>Es ist kein Spiel installiert, daher gibt es nichts zu überprüfen.</translation>
    </message>
    <message>
        <source>Some files are still damaged or missing after the repair.</source>
        <translation>Nach der Reparatur sind noch einige Dateien beschädigt oder fehlen.</translation>
    </message>
    <message>
        <source>Some files are damaged or missing.</source>
        <translation>Einige Dateien sind beschädigt oder fehlen.</translation>
    </message>
    <message>
        <source>Repaired: every recorded file is intact now.</source>
        <translation>Repariert: Alle erfassten Dateien sind jetzt intakt.</translation>
    </message>
    <message>
        <source>Every recorded file is intact.</source>
        <translation>Alle erfassten Dateien sind intakt.</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>no display found (DISPLAY and WAYLAND_DISPLAY are not set).</source>
        <translation>keine Anzeige gefunden (DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt).</translation>
    </message>
    <message>
        <source>another 3D Zindle window is running but does not answer.</source>
        <translation>ein anderes Fenster von 3D Zindle läuft, antwortet aber nicht.</translation>
    </message>
</context>
<context>
    <name>zindle::BusyIndicator</name>
    <message>
        <source>Working</source>
        <translation>In Arbeit</translation>
    </message>
</context>
<context>
    <name>zindle::ContentView</name>
    <message>
        <source>Display, updates, reinstalling and removing</source>
        <translation>Anzeige, Aktualisierungen, Neuinstallation und Entfernen</translation>
    </message>
    <message>
        <source>What the launcher and the game wrote</source>
        <translation>Was der Starter und das Spiel geschrieben haben</translation>
    </message>
    <message>
        <source>The game, its author and licence</source>
        <translation>Das Spiel, sein Autor und seine Lizenz</translation>
    </message>
    <message>
        <source>Downloads the game again; save files are kept</source>
        <translation>Lädt das Spiel erneut herunter; Spielstände bleiben erhalten</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Downloads what is missing, then starts the game</source>
        <translation>Lädt herunter, was fehlt, und startet dann das Spiel</translation>
    </message>
    <message>
        <source>Stops the download or the setup</source>
        <translation>Bricht den Download oder die Einrichtung ab</translation>
    </message>
    <message>
        <source>Closes the game</source>
        <translation>Schließt das Spiel</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Windowed</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>How the game opens</source>
        <translation>Wie das Spiel geöffnet wird</translation>
    </message>
</context>
<context>
    <name>zindle::ControlsBlock</name>
    <message>
        <source>Controls</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>The game&apos;s actions and the inputs bound to them</source>
        <translation>Die Aktionen des Spiels und die ihnen zugeordneten Eingaben</translation>
    </message>
</context>
<context>
    <name>zindle::FailureBox</name>
    <message>
        <source>Checks the installed files and restores the missing ones</source>
        <translation>Prüft die installierten Dateien und stellt die fehlenden wieder her</translation>
    </message>
    <message>
        <source>Shows or hides the whole report</source>
        <translation>Zeigt den ganzen Bericht oder blendet ihn aus</translation>
    </message>
    <message>
        <source>Puts the whole report on the clipboard</source>
        <translation>Legt den ganzen Bericht in die Zwischenablage</translation>
    </message>
    <message>
        <source>Failure report</source>
        <translation>Fehlerbericht</translation>
    </message>
    <message>
        <source>What happened, with the last lines of the log</source>
        <translation>Was geschehen ist, mit den letzten Zeilen des Protokolls</translation>
    </message>
    <message>
        <source>Copy the failure report</source>
        <translation>Fehlerbericht kopieren</translation>
    </message>
</context>
<context>
    <name>zindle::LogView</name>
    <message>
        <source>Copy the log</source>
        <translation>Protokoll kopieren</translation>
    </message>
    <message>
        <source>Save the log</source>
        <translation>Protokoll speichern</translation>
    </message>
    <message>
        <source>Text files (*.txt *.log);;All files (*)</source>
        <translation>Textdateien (*.txt *.log);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2</source>
        <translation>Das Protokoll konnte nicht unter %1 gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>zindle::MainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Settings…</source>
        <translation>&amp;Einstellungen…</translation>
    </message>
    <message>
        <source>Show &amp;log</source>
        <translation>&amp;Protokoll anzeigen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About 3D Zindle</source>
        <translation>Ü&amp;ber 3D Zindle</translation>
    </message>
</context>
<context>
    <name>zindle::TerminalFrontEnd</name>
    <message>
        <source>Nothing was changed.</source>
        <translation>Es wurde nichts geändert.</translation>
    </message>
</context>
</TS>
