<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>About</name>
    <message>
        <source>The game belongs to its author. This app is only a launcher: it downloads the game and the official Godot engine to your Mac and starts them.</source>
        <translation>El juego pertenece a su autor. Esta aplicación es solo un lanzador: descarga el juego y el motor oficial Godot en su Mac y los inicia.</translation>
    </message>
    <message>
        <source>The game belongs to its author. This app is only a launcher: it downloads the game and the official Godot engine to your computer and starts them.</source>
        <translation>El juego pertenece a su autor. Esta aplicación es solo un lanzador: descarga el juego y el motor oficial Godot en su equipo y los inicia.</translation>
    </message>
    <message>
        <source>Unlicense (public domain), per the repository</source>
        <translation>Unlicense (dominio público), según el repositorio</translation>
    </message>
    <message>
        <source>About 3D Zindle</source>
        <translation>Acerca de 3D Zindle</translation>
    </message>
    <message>
        <source>3D Zindle %1. Licence of the launcher: %2.</source>
        <translation>3D Zindle %1. Licencia del lanzador: %2.</translation>
    </message>
    <message>
        <source>The game &quot;Grix&quot; is made by pelorin (GitHub user). Licence: %1.</source>
        <translation>El juego «Grix» es obra de pelorin (usuario de GitHub). Licencia: %1.</translation>
    </message>
    <message>
        <source>The game&apos;s logo and fonts are trademarks of their holder.</source>
        <extracomment>Follows the sentence that says what the launcher is and is not, with a space between.</extracomment>
        <translation>El logotipo y las tipografías del juego son marcas de su titular.</translation>
    </message>
    <message>
        <source>Godot Engine is free software under the MIT licence (godotengine.org).</source>
        <translation>Godot Engine es software libre con licencia MIT (godotengine.org).</translation>
    </message>
    <message>
        <source>Based on %1, Unlicense.</source>
        <translation>Basado en %1, Unlicense.</translation>
    </message>
    <message>
        <source>Nothing is sent anywhere; the app only downloads the game from GitHub and the engine from godotengine/godot releases.</source>
        <translation>No se envía nada a ninguna parte; la aplicación solo descarga el juego de GitHub y el motor de las versiones publicadas de godotengine/godot.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
</context>
<context>
    <name>AppState</name>
    <message>
        <source>Not downloaded</source>
        <translation>No descargado</translation>
    </message>
    <message>
        <source>Downloading: %1</source>
        <translation>Descargando: %1</translation>
    </message>
    <message>
        <source>Setting up: %1</source>
        <translation>Preparando: %1</translation>
    </message>
    <message>
        <source>Needs something: %1</source>
        <translation>Requiere atención: %1</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Starting the game…</source>
        <translation>Iniciando el juego…</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Jugando</translation>
    </message>
    <message>
        <source>Setup not finished</source>
        <translation>Preparación sin terminar</translation>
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
        <translation>Se agotó el tiempo de espera al descargar la lista de sumas de comprobación del motor.</translation>
    </message>
    <message>
        <source>Could not get the engine checksum list (error %1).</source>
        <translation>No se pudo obtener la lista de sumas de comprobación del motor (error %1).</translation>
    </message>
    <message>
        <source>the engine checksum list&apos;s address</source>
        <translation>la dirección de la lista de sumas de comprobación del motor</translation>
    </message>
    <message>
        <source>The engine checksum list is too large.</source>
        <translation>La lista de sumas de comprobación del motor es demasiado grande.</translation>
    </message>
    <message>
        <source>Bad checksum address.</source>
        <translation>La dirección de las sumas de comprobación no es válida.</translation>
    </message>
    <message>
        <source>The checksum list has no entry for %1.</source>
        <translation>La lista de sumas de comprobación no tiene ninguna entrada para %1.</translation>
    </message>
</context>
<context>
    <name>Controls</name>
    <message>
        <source>Accelerate</source>
        <translation>Acelerar</translation>
    </message>
    <message>
        <source>Brake / reverse</source>
        <translation>Frenar / marcha atrás</translation>
    </message>
    <message>
        <source>Steer left</source>
        <translation>Girar a la izquierda</translation>
    </message>
    <message>
        <source>Steer right</source>
        <translation>Girar a la derecha</translation>
    </message>
    <message>
        <source>Change camera</source>
        <translation>Cambiar de cámara</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Seleccionar</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Mayús</translation>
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
        <translation>palanca izquierda hacia la izquierda</translation>
    </message>
    <message>
        <source>left stick right</source>
        <translation>palanca izquierda hacia la derecha</translation>
    </message>
    <message>
        <source>left stick up</source>
        <translation>palanca izquierda hacia arriba</translation>
    </message>
    <message>
        <source>left stick down</source>
        <translation>palanca izquierda hacia abajo</translation>
    </message>
    <message>
        <source>right stick left</source>
        <translation>palanca derecha hacia la izquierda</translation>
    </message>
    <message>
        <source>right stick right</source>
        <translation>palanca derecha hacia la derecha</translation>
    </message>
    <message>
        <source>right stick up</source>
        <translation>palanca derecha hacia arriba</translation>
    </message>
    <message>
        <source>right stick down</source>
        <translation>palanca derecha hacia abajo</translation>
    </message>
    <message>
        <source>gamepad left trigger</source>
        <translation>gatillo izquierdo del mando</translation>
    </message>
    <message>
        <source>gamepad right trigger</source>
        <translation>gatillo derecho del mando</translation>
    </message>
    <message>
        <source>gamepad axis %1</source>
        <translation>eje %1 del mando</translation>
    </message>
    <message>
        <source>gamepad %1</source>
        <translation>%1 del mando</translation>
    </message>
    <message>
        <source>left shoulder</source>
        <translation>botón superior izquierdo</translation>
    </message>
    <message>
        <source>right shoulder</source>
        <translation>botón superior derecho</translation>
    </message>
    <message>
        <source>left trigger</source>
        <translation>gatillo izquierdo</translation>
    </message>
    <message>
        <source>right trigger</source>
        <translation>gatillo derecho</translation>
    </message>
    <message>
        <source>left stick press</source>
        <translation>pulsación de la palanca izquierda</translation>
    </message>
    <message>
        <source>right stick press</source>
        <translation>pulsación de la palanca derecha</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>D-pad up</source>
        <translation>cruceta arriba</translation>
    </message>
    <message>
        <source>D-pad down</source>
        <translation>cruceta abajo</translation>
    </message>
    <message>
        <source>D-pad left</source>
        <translation>cruceta izquierda</translation>
    </message>
    <message>
        <source>D-pad right</source>
        <translation>cruceta derecha</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Guía</translation>
    </message>
    <message>
        <source>misc button</source>
        <translation>botón adicional</translation>
    </message>
    <message>
        <source>paddle %1</source>
        <translation>paleta %1</translation>
    </message>
    <message>
        <source>touchpad</source>
        <translation>panel táctil</translation>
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
        <translation>Tab inverso</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Retroceso</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Intro</translation>
    </message>
    <message>
        <source>Keypad Enter</source>
        <translation>Intro del teclado numérico</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supr</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Print Screen</source>
        <translation>Impr Pant</translation>
    </message>
    <message>
        <source>SysRq</source>
        <translation>PetSis</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Left arrow</source>
        <translation>Flecha izquierda</translation>
    </message>
    <message>
        <source>Up arrow</source>
        <translation>Flecha arriba</translation>
    </message>
    <message>
        <source>Right arrow</source>
        <translation>Flecha derecha</translation>
    </message>
    <message>
        <source>Down arrow</source>
        <translation>Flecha abajo</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Re Pág</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Av Pág</translation>
    </message>
    <message>
        <source>Caps Lock</source>
        <translation>Bloq Mayús</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Bloq Num</translation>
    </message>
    <message>
        <source>Scroll Lock</source>
        <translation>Bloq Despl</translation>
    </message>
    <message>
        <source>Keypad *</source>
        <translation>* del teclado numérico</translation>
    </message>
    <message>
        <source>Keypad /</source>
        <translation>/ del teclado numérico</translation>
    </message>
    <message>
        <source>Keypad -</source>
        <translation>- del teclado numérico</translation>
    </message>
    <message>
        <source>Keypad .</source>
        <translation>. del teclado numérico</translation>
    </message>
    <message>
        <source>Keypad +</source>
        <translation>+ del teclado numérico</translation>
    </message>
    <message>
        <source>Keypad %1</source>
        <translation>%1 del teclado numérico</translation>
    </message>
    <message>
        <source>Launch %1</source>
        <translation>Lanzar %1</translation>
    </message>
    <message>
        <source>Left Super</source>
        <translation>Super izquierda</translation>
    </message>
    <message>
        <source>Right Super</source>
        <translation>Super derecha</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Left Hyper</source>
        <translation>Hyper izquierda</translation>
    </message>
    <message>
        <source>Right Hyper</source>
        <translation>Hyper derecha</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Left Direction</source>
        <translation>Dirección izquierda</translation>
    </message>
    <message>
        <source>Right Direction</source>
        <translation>Dirección derecha</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Adelante</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Volume Down</source>
        <translation>Bajar volumen</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Silenciar</translation>
    </message>
    <message>
        <source>Volume Up</source>
        <translation>Subir volumen</translation>
    </message>
    <message>
        <source>Bass Boost</source>
        <translation>Realce de graves</translation>
    </message>
    <message>
        <source>Bass Up</source>
        <translation>Subir graves</translation>
    </message>
    <message>
        <source>Bass Down</source>
        <translation>Bajar graves</translation>
    </message>
    <message>
        <source>Treble Up</source>
        <translation>Subir agudos</translation>
    </message>
    <message>
        <source>Treble Down</source>
        <translation>Bajar agudos</translation>
    </message>
    <message>
        <source>Media Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Media Stop</source>
        <translation>Detener reproducción</translation>
    </message>
    <message>
        <source>Previous Track</source>
        <translation>Pista anterior</translation>
    </message>
    <message>
        <source>Next Track</source>
        <translation>Pista siguiente</translation>
    </message>
    <message>
        <source>Media Record</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>Home Page</source>
        <translation>Página de inicio</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Standby</source>
        <translation>En espera</translation>
    </message>
    <message>
        <source>Open URL</source>
        <translation>Abrir URL</translation>
    </message>
    <message>
        <source>Launch Mail</source>
        <translation>Abrir correo</translation>
    </message>
    <message>
        <source>Launch Media</source>
        <translation>Abrir multimedia</translation>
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
        <translation>Globo</translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation>Teclado</translation>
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
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Apostrophe</source>
        <translation>Apóstrofo</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Coma</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>Menos</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Punto</translation>
    </message>
    <message>
        <source>Slash</source>
        <translation>Barra</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Punto y coma</translation>
    </message>
    <message>
        <source>Backslash</source>
        <translation>Barra invertida</translation>
    </message>
    <message>
        <source>Backtick</source>
        <translation>Acento grave</translation>
    </message>
    <message>
        <source>No-break space</source>
        <translation>Espacio de no separación</translation>
    </message>
    <message>
        <source>Soft hyphen</source>
        <translation>Guion suave</translation>
    </message>
    <message>
        <source>button %1</source>
        <translation>botón %1</translation>
    </message>
    <message>
        <source>left mouse button</source>
        <translation>botón izquierdo del ratón</translation>
    </message>
    <message>
        <source>right mouse button</source>
        <translation>botón derecho del ratón</translation>
    </message>
    <message>
        <source>middle mouse button</source>
        <translation>botón central del ratón</translation>
    </message>
    <message>
        <source>mouse wheel up</source>
        <translation>rueda del ratón hacia arriba</translation>
    </message>
    <message>
        <source>mouse wheel down</source>
        <translation>rueda del ratón hacia abajo</translation>
    </message>
    <message>
        <source>mouse wheel left</source>
        <translation>rueda del ratón hacia la izquierda</translation>
    </message>
    <message>
        <source>mouse wheel right</source>
        <translation>rueda del ratón hacia la derecha</translation>
    </message>
    <message>
        <source>mouse back button</source>
        <translation>botón Atrás del ratón</translation>
    </message>
    <message>
        <source>mouse forward button</source>
        <translation>botón Adelante del ratón</translation>
    </message>
    <message>
        <source>mouse button %1</source>
        <translation>botón %1 del ratón</translation>
    </message>
</context>
<context>
    <name>Desktop</name>
    <message>
        <source>The folder could not be opened</source>
        <translation>No se pudo abrir la carpeta</translation>
    </message>
    <message>
        <source>Nothing on this computer could open the folder (no file manager answered). It is here:

%1</source>
        <translation>Nada en este equipo pudo abrir la carpeta (no respondió ningún gestor de archivos). Está aquí:

%1</translation>
    </message>
    <message>
        <source>The page could not be opened</source>
        <translation>No se pudo abrir la página</translation>
    </message>
    <message>
        <source>Nothing on this computer could open the address (no web browser answered). Copy it into a web browser:

%1</source>
        <translation>Nada en este equipo pudo abrir la dirección (no respondió ningún navegador web). Cópiela en un navegador web:

%1</translation>
    </message>
</context>
<context>
    <name>Download</name>
    <message>
        <source>The address %1 is refused: downloads need HTTPS (plain HTTP only to this computer).</source>
        <translation>Se rechaza la dirección %1: las descargas necesitan HTTPS (HTTP sin cifrar solo hacia este equipo).</translation>
    </message>
    <message>
        <source>The server redirected the download from HTTPS to the unprotected address %1, which is refused.</source>
        <translation>El servidor redirigió la descarga de HTTPS a la dirección sin protección %1, que se rechaza.</translation>
    </message>
    <message>
        <source>Check that this computer is online, then try again.</source>
        <translation>Compruebe que este equipo está conectado a Internet y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source> (%1)</source>
        <extracomment>The system&apos;s reason for a failure, inside a sentence: &quot; (Connection refused)&quot;.</extracomment>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>The address of %1 could not be found%2.</source>
        <translation>No se pudo encontrar la dirección de %1%2.</translation>
    </message>
    <message>
        <source>The connection to %1 was refused%2. Check that this computer is online and that no firewall or proxy blocks the connection, then try again.</source>
        <translation>Se rechazó la conexión con %1%2. Compruebe que este equipo está conectado a Internet y que ningún cortafuegos ni proxy bloquea la conexión, y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The secure connection to %1 could not be verified%2. Install the system&apos;s CA certificates (the package ca-certificates); behind a proxy that intercepts secure connections, add the proxy&apos;s certificate to them. Then try again.</source>
        <translation>No se pudo verificar la conexión segura con %1%2. Instale los certificados de CA del sistema (el paquete ca-certificates); detrás de un proxy que intercepte las conexiones seguras, añada a ellos el certificado del proxy. Después vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost%2.</source>
        <translation>Se perdió la conexión con %1%2.</translation>
    </message>
    <message>
        <source>The proxy on the way to %1 failed%2. Check the proxy settings (https_proxy), then try again.</source>
        <translation>Falló el proxy en el camino hacia %1%2. Compruebe la configuración del proxy (https_proxy) y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The download from %1 failed%2.</source>
        <translation>Falló la descarga desde %1%2.</translation>
    </message>
    <message>
        <source>%1 was too slow or sent nothing.</source>
        <translation>%1 fue demasiado lento o no envió nada.</translation>
    </message>
    <message>
        <source>%1 no longer exists on %2; a newer version of 3D Zindle may know where it moved.</source>
        <translation>%1 ya no existe en %2; puede que una versión más reciente de 3D Zindle sepa adónde se ha movido.</translation>
    </message>
    <message>
        <source>%1 refused; try again later.</source>
        <translation>%1 rechazó la petición; vuelva a intentarlo más tarde.</translation>
    </message>
    <message>
        <source>%1 has a problem of its own; try again later.</source>
        <translation>%1 tiene un problema propio; vuelva a intentarlo más tarde.</translation>
    </message>
    <message>
        <source>%1 did not accept the request; try again later.</source>
        <translation>%1 no aceptó la petición; vuelva a intentarlo más tarde.</translation>
    </message>
    <message>
        <source>The connection to %1 closed before the download was complete. Check that this computer is online, then try again.</source>
        <translation>La conexión con %1 se cerró antes de completar la descarga. Compruebe que este equipo está conectado a Internet y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The server sent a part of the file that was not asked for.</source>
        <translation>El servidor envió una parte del archivo que no se había pedido.</translation>
    </message>
    <message>
        <source>The server sent more than the %1 it announced for the file.</source>
        <translation>El servidor envió más de los %1 que había anunciado para el archivo.</translation>
    </message>
    <message>
        <source>The server answered with error %1.</source>
        <translation>El servidor respondió con el error %1.</translation>
    </message>
    <message>
        <source>The download could not be moved to %1: %2</source>
        <translation>No se pudo mover la descarga a %1: %2</translation>
    </message>
    <message>
        <source>the file&apos;s address</source>
        <translation>la dirección del archivo</translation>
    </message>
    <message>
        <source>The server redirected the download too many times.</source>
        <translation>El servidor redirigió la descarga demasiadas veces.</translation>
    </message>
    <message>
        <source>The download timed out.</source>
        <translation>Se agotó el tiempo de espera de la descarga.</translation>
    </message>
    <message>
        <source>The connection to %1 was refused</source>
        <translation>Se rechazó la conexión con %1</translation>
    </message>
    <message>
        <source>The address of %1 could not be found</source>
        <translation>No se pudo encontrar la dirección de %1</translation>
    </message>
    <message>
        <source>The download from %1 stalled</source>
        <translation>La descarga desde %1 se quedó parada</translation>
    </message>
    <message>
        <source>The connection to %1 was lost</source>
        <translation>Se perdió la conexión con %1</translation>
    </message>
    <message>
        <source>%1 answered with error %2</source>
        <translation>%1 respondió con el error %2</translation>
    </message>
    <message>
        <source>%1; trying again in %2 s (%3 of %4).</source>
        <translation>%1; se reintentará en %2 s (%3 de %4).</translation>
    </message>
    <message>
        <source>The file %1 is shorter than what was downloaded.</source>
        <translation>El archivo %1 es más corto que lo que se descargó.</translation>
    </message>
    <message>
        <source>Bad engine address.</source>
        <translation>La dirección del motor no es válida.</translation>
    </message>
    <message>
        <source>checksum for %1</source>
        <translation>suma de comprobación de %1</translation>
    </message>
    <message>
        <source>The engine download did not match its official checksum, so it was discarded.</source>
        <translation>La descarga del motor no coincidía con su suma de comprobación oficial, así que se descartó.</translation>
    </message>
    <message>
        <source>%1 of %2 · %3 · %4</source>
        <translation>%1 de %2 · %3 · %4</translation>
    </message>
    <message>
        <source>%1 of %2 · %3</source>
        <translation>%1 de %2 · %3</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Iniciando…</translation>
    </message>
    <message>
        <source>Bad game address.</source>
        <translation>La dirección del juego no es válida.</translation>
    </message>
</context>
<context>
    <name>Duration</name>
    <message numerus="yes">
        <source>%Ln seconds</source>
        <translation>
            <numerusform>%Ln segundo</numerusform>
            <numerusform>%Ln segundos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln minutes</source>
        <translation>
            <numerusform>%Ln minuto</numerusform>
            <numerusform>%Ln minutos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln hours</source>
        <translation>
            <numerusform>%Ln hora</numerusform>
            <numerusform>%Ln horas</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>A duration in two units: &quot;1 minute 20 seconds&quot;, &quot;3 hours 5 minutes&quot;.</extracomment>
        <translation>%1 y %2</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>This game needs the C# (.NET) Godot build, which this app does not set up.</source>
        <translation>Este juego necesita la versión C# (.NET) de Godot, que esta aplicación no instala.</translation>
    </message>
    <message>
        <source>The Godot app was not found after unpacking.</source>
        <translation>No se encontró la aplicación Godot después de descomprimir.</translation>
    </message>
    <message>
        <source>Could not put the engine in place: %1</source>
        <translation>No se pudo colocar el motor en su sitio: %1</translation>
    </message>
    <message>
        <source>Reinstall the game and the engine (Settings, &quot;Reinstall&quot;), then try again.</source>
        <extracomment>&quot;Settings&quot; and &quot;Reinstall&quot; are the names of the window&apos;s buttons.</extracomment>
        <translation>Reinstale el juego y el motor (Configuración, «Reinstalar») y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The Godot engine at %1 cannot start: %2</source>
        <translation>El motor Godot en %1 no puede iniciarse: %2</translation>
    </message>
    <message>
        <source>32-bit x86 processors</source>
        <translation>procesadores x86 de 32 bits</translation>
    </message>
    <message>
        <source>x86-64 processors</source>
        <translation>procesadores x86-64</translation>
    </message>
    <message>
        <source>32-bit ARM processors</source>
        <translation>procesadores ARM de 32 bits</translation>
    </message>
    <message>
        <source>64-bit ARM processors</source>
        <translation>procesadores ARM de 64 bits</translation>
    </message>
    <message>
        <source>RISC-V processors</source>
        <translation>procesadores RISC-V</translation>
    </message>
    <message>
        <source>64-bit PowerPC processors</source>
        <translation>procesadores PowerPC de 64 bits</translation>
    </message>
    <message>
        <source>another kind of processor (ELF machine %1)</source>
        <translation>otro tipo de procesador (máquina ELF %1)</translation>
    </message>
    <message>
        <source>it is not marked as a program.</source>
        <translation>no está marcado como programa.</translation>
    </message>
    <message>
        <source>the program that runs it, %1, is missing. Install it, then try again.</source>
        <translation>falta el programa que lo ejecuta, %1. Instálelo y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>it is not a program this computer can run.</source>
        <translation>no es un programa que este equipo pueda ejecutar.</translation>
    </message>
    <message>
        <source>it is built for %1, and this computer has %2, which cannot run it.</source>
        <translation>está compilado para %1, y este equipo tiene %2, que no pueden ejecutarlo.</translation>
    </message>
    <message>
        <source>the system&apos;s program loader %1, which it needs, is missing.</source>
        <translation>falta el cargador de programas del sistema %1, que necesita.</translation>
    </message>
    <message>
        <source>The Godot engine cannot start: %1</source>
        <translation>El motor Godot no puede iniciarse: %1</translation>
    </message>
    <message>
        <source>the system library %1 is missing. Install the package that provides it, then try again.</source>
        <translation>falta la biblioteca del sistema %1. Instale el paquete que la proporciona y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>the system library %1 is missing. Install the package that provides it (on Debian and Ubuntu: %2), then try again.</source>
        <translation>falta la biblioteca del sistema %1. Instale el paquete que la proporciona (en Debian y Ubuntu: %2) y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>A list of the libraries&apos; names.</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source>the system libraries %1 are missing. Install the packages that provide them, then try again.</source>
        <translation>faltan las bibliotecas del sistema %1. Instale los paquetes que las proporcionan y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>the system libraries %1 are missing. Install the packages that provide them (on Debian and Ubuntu: %2), then try again.</source>
        <translation>faltan las bibliotecas del sistema %1. Instale los paquetes que las proporcionan (en Debian y Ubuntu: %2) y vuelva a intentarlo.</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>The game could not be started: %1</source>
        <extracomment>The reason is a sentence of its own, which ends with a full stop where it has one.</extracomment>
        <translation>No se pudo iniciar el juego: %1</translation>
    </message>
    <message>
        <source>%1; a game that closes within its first %2 counts as a failure.</source>
        <extracomment>%1 says how the game ended (&quot;The game closed by itself after 3 seconds&quot;), %2 is a duration (&quot;10 seconds&quot;).</extracomment>
        <translation>%1; un juego que se cierra en sus primeros %2 cuenta como fallo.</translation>
    </message>
    <message>
        <source>Show details</source>
        <translation>Mostrar detalles</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Ocultar detalles</translation>
    </message>
</context>
<context>
    <name>FileDigest</name>
    <message>
        <source>The SHA-256 computation could not be started.</source>
        <translation>No se pudo iniciar el cálculo de SHA-256.</translation>
    </message>
    <message>
        <source>The SHA-512 computation could not be started.</source>
        <translation>No se pudo iniciar el cálculo de SHA-512.</translation>
    </message>
    <message>
        <source>The SHA-256 computation failed.</source>
        <translation>Falló el cálculo de SHA-256.</translation>
    </message>
    <message>
        <source>The SHA-512 computation failed.</source>
        <translation>Falló el cálculo de SHA-512.</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>No se pudo leer %1: %2</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>No se pudo crear la carpeta %1.</translation>
    </message>
    <message>
        <source>%1 could not be deleted: %2.</source>
        <translation>No se pudo borrar %1: %2.</translation>
    </message>
    <message>
        <source>%1 could not be deleted completely.</source>
        <translation>No se pudo borrar %1 por completo.</translation>
    </message>
    <message>
        <source>There is not enough free space in %1: %2 are needed and %3 are free.</source>
        <translation>No hay suficiente espacio libre en %1: se necesitan %2 y hay %3 libres.</translation>
    </message>
    <message>
        <source>The folder %1 could not be written.</source>
        <translation>No se pudo escribir en la carpeta %1.</translation>
    </message>
</context>
<context>
    <name>Folders</name>
    <message>
        <source>No home folder is set (HOME and %1 are empty or cannot be used), so 3D Zindle has no folder to keep %2 in.</source>
        <translation>No hay ninguna carpeta personal definida (HOME y %1 están vacías o no se pueden usar), así que 3D Zindle no tiene ninguna carpeta donde guardar %2.</translation>
    </message>
    <message>
        <source>Reveal in Finder</source>
        <translation>Mostrar en el Finder</translation>
    </message>
    <message>
        <source>Show in file manager</source>
        <translation>Mostrar la carpeta de instalación</translation>
    </message>
    <message>
        <source>the game</source>
        <translation>el juego</translation>
    </message>
    <message>
        <source>its downloads</source>
        <translation>sus descargas</translation>
    </message>
    <message>
        <source>its log</source>
        <translation>su registro</translation>
    </message>
    <message>
        <source>its settings</source>
        <translation>su configuración</translation>
    </message>
    <message>
        <source>No save folder yet (it appears under %1 after the game saves something).</source>
        <translation>Aún no hay carpeta de partidas guardadas (aparece en %1 cuando el juego guarda algo).</translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>The game %1 after %2</source>
        <translation>El juego %1 tras %2</translation>
    </message>
    <message>
        <source>%1. Last lines of the log:

%2</source>
        <translation>%1. Últimas líneas del registro:

%2</translation>
    </message>
    <message>
        <source>The game could not be started: %1</source>
        <translation>No se pudo iniciar el juego: %1</translation>
    </message>
    <message>
        <source>the game closed unexpectedly</source>
        <translation>el juego se cerró inesperadamente</translation>
    </message>
    <message>
        <source>This is a 3D game and may run slowly on older Macs.</source>
        <translation>Es un juego en 3D y puede ir lento en Mac antiguos.</translation>
    </message>
    <message>
        <source>This is a 3D game and may run slowly on older computers.</source>
        <translation>Es un juego en 3D y puede ir lento en equipos antiguos.</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>Preparing the game&apos;s files: %1 of %2</source>
        <translation>Preparando los archivos del juego: %1 de %2</translation>
    </message>
    <message>
        <source>First-time setup, this can take a minute or more</source>
        <translation>primera vez, puede tardar un minuto o más</translation>
    </message>
    <message>
        <source>Godot is preparing the game&apos;s files…</source>
        <translation>Godot está preparando los archivos del juego…</translation>
    </message>
    <message>
        <source>Godot 3 prepares the game in its editor. A Godot window opens for a moment and is closed automatically; please leave it alone.</source>
        <translation>Godot 3 prepara el juego en su editor. Se abrirá un momento una ventana de Godot que se cerrará sola; no la toque, por favor.</translation>
    </message>
    <message>
        <source>Setup was cancelled.</source>
        <translation>Se canceló la preparación.</translation>
    </message>
    <message>
        <source>Godot did not finish preparing the game&apos;s files; it %1: %2</source>
        <translation>Godot no terminó de preparar los archivos del juego; %1: %2</translation>
    </message>
    <message>
        <source>Godot did not finish preparing the game&apos;s files; it %1.</source>
        <translation>Godot no terminó de preparar los archivos del juego; %1.</translation>
    </message>
    <message>
        <source>Its last error: %1</source>
        <translation>Su último error: %1</translation>
    </message>
    <message>
        <source>Files not imported: %L1 of %L2.</source>
        <translation>Archivos sin importar: %L1 de %L2.</translation>
    </message>
    <message>
        <source>Open &quot;Show log&quot; for details.</source>
        <extracomment>&quot;Show log&quot; is the name of the window&apos;s button that opens the log.</extracomment>
        <translation>Abra «Mostrar registro» para ver los detalles.</translation>
    </message>
</context>
<context>
    <name>InstallLock</name>
    <message>
        <source>The folder %1 cannot be written: %2.</source>
        <translation>No se puede escribir en la carpeta %1: %2.</translation>
    </message>
    <message>
        <source>the lock file could not be created there</source>
        <translation>no se pudo crear allí el archivo de bloqueo</translation>
    </message>
    <message>
        <source>Another 3D Zindle is downloading the game.</source>
        <translation>Otro 3D Zindle está descargando el juego.</translation>
    </message>
    <message>
        <source>Another 3D Zindle is setting up the game.</source>
        <translation>Otro 3D Zindle está preparando el juego.</translation>
    </message>
    <message>
        <source>Another 3D Zindle is checking the installed files.</source>
        <translation>Otro 3D Zindle está comprobando los archivos instalados.</translation>
    </message>
    <message>
        <source>Another 3D Zindle is playing the game.</source>
        <translation>Otro 3D Zindle está ejecutando el juego.</translation>
    </message>
    <message>
        <source>Another 3D Zindle is removing the installation.</source>
        <translation>Otro 3D Zindle está eliminando la instalación.</translation>
    </message>
    <message>
        <source>Another 3D Zindle is already working on the installation.</source>
        <translation>Otro 3D Zindle ya está trabajando en la instalación.</translation>
    </message>
    <message>
        <source>The game or its engine is still running from the install folder (process %1). Quit it, or end it with &quot;kill %1&quot;, then try again.</source>
        <translation>El juego o su motor aún se está ejecutando desde la carpeta de instalación (proceso %1). Ciérrelo, o termínelo con «kill %1», y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The game or its engine is still running from the install folder (processes %1 and %2). Quit them, or end them with &quot;kill %3&quot;, then try again.</source>
        <translation>El juego o su motor aún se están ejecutando desde la carpeta de instalación (procesos %1 y %2). Ciérrelos, o termínelos con «kill %3», y vuelva a intentarlo.</translation>
    </message>
</context>
<context>
    <name>InstallRecord</name>
    <message>
        <source>The install record %1 could not be written: %2</source>
        <translation>No se pudieron escribir los datos de la instalación en %1: %2</translation>
    </message>
</context>
<context>
    <name>Licence</name>
    <message>
        <source>Unlicense (public domain)</source>
        <translation>Unlicense (dominio público)</translation>
    </message>
    <message>
        <source>CC0 1.0 (public domain)</source>
        <translation>CC0 1.0 (dominio público)</translation>
    </message>
    <message>
        <source>See %1: %2</source>
        <translation>Consulte %1: %2</translation>
    </message>
    <message>
        <source>No licence file found in the repository</source>
        <translation>No se encontró ningún archivo de licencia en el repositorio</translation>
    </message>
</context>
<context>
    <name>Log</name>
    <message>
        <source>The log could not be saved to %1.</source>
        <translation>No se pudo guardar el registro en %1.</translation>
    </message>
    <message>
        <source>The log is empty.</source>
        <translation>El registro está vacío.</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>Guardar…</translation>
    </message>
    <message>
        <source>Save the log</source>
        <translation>Guardar el registro</translation>
    </message>
    <message>
        <source>Open log folder</source>
        <translation>Abrir la carpeta del registro</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Play</source>
        <translation>Jugar</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>A newer version of the game is available.</source>
        <translation>Hay disponible una versión más reciente del juego.</translation>
    </message>
    <message>
        <source>Downloads the game and the Godot engine once, %1. Nothing to type.</source>
        <translation>Descarga el juego y el motor Godot una sola vez, %1. No hay que escribir nada.</translation>
    </message>
    <message>
        <source>a one-time download</source>
        <translation>una única descarga</translation>
    </message>
    <message>
        <source>Licence: %1</source>
        <translation>Licencia: %1</translation>
    </message>
    <message>
        <source>A 3D racing game made with Godot. Details appear after the first download.</source>
        <translation>Un juego de carreras en 3D hecho con Godot. Los detalles aparecen tras la primera descarga.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Pantalla</translation>
    </message>
    <message>
        <source>Windowed</source>
        <translation>En ventana</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Pantalla completa</translation>
    </message>
    <message>
        <source>Verify and repair</source>
        <translation>Verificar y reparar</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Controles</translation>
    </message>
    <message>
        <source>The README lists no controls; these come from the game&apos;s input settings. On-screen buttons can be clicked with the mouse.</source>
        <translation>El README no indica controles; estos vienen de la configuración de entrada del juego. Los botones en pantalla se pueden pulsar con el ratón.</translation>
    </message>
    <message>
        <source>See README. The controls are read from the game after it is downloaded.</source>
        <translation>Consulte el README. Los controles se leen del juego tras descargarlo.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Show log</source>
        <translation>Mostrar registro</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
</context>
<context>
    <name>Maintenance</name>
    <message>
        <source>Updating the game. Save files are kept (Godot stores them outside this app&apos;s folder).</source>
        <translation>Actualizando el juego. Las partidas guardadas se conservan (Godot las guarda fuera de la carpeta de esta aplicación).</translation>
    </message>
    <message>
        <source>removing the installation</source>
        <translation>eliminando la instalación</translation>
    </message>
    <message numerus="yes">
        <source>%Ln items removed</source>
        <translation>
            <numerusform>%Ln elemento eliminado</numerusform>
            <numerusform>%Ln elementos eliminados</numerusform>
        </translation>
    </message>
    <message>
        <source>about %1</source>
        <translation>unos %1</translation>
    </message>
    <message>
        <source>about %1 for the engine, plus the game (its size is not announced)</source>
        <translation>unos %1 para el motor, más el juego (no se anuncia su tamaño)</translation>
    </message>
    <message>
        <source>about %1 for the game, plus the engine (its size is not announced)</source>
        <translation>unos %1 para el juego, más el motor (no se anuncia su tamaño)</translation>
    </message>
</context>
<context>
    <name>Manifest</name>
    <message>
        <source>The manifest %1 could not be written: %2</source>
        <translation>No se pudo escribir el manifiesto %1: %2</translation>
    </message>
</context>
<context>
    <name>PartNames</name>
    <message>
        <source>the game</source>
        <translation>el juego</translation>
    </message>
    <message>
        <source>Godot %1</source>
        <translation>Godot %1</translation>
    </message>
    <message>
        <source>the game&apos;s address</source>
        <translation>la dirección del juego</translation>
    </message>
    <message>
        <source>Godot %1&apos;s address</source>
        <translation>la dirección de Godot %1</translation>
    </message>
</context>
<context>
    <name>ProcessEnding</name>
    <message>
        <source>exited with code %1</source>
        <translation>salió con el código %1</translation>
    </message>
    <message>
        <source>ended by signal %1</source>
        <translation>terminó por la señal %1</translation>
    </message>
    <message>
        <source>ended by signal %1 (%2)</source>
        <translation>terminó por la señal %1 (%2)</translation>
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
        <translation>El juego descargado no tiene ningún archivo project.godot hasta %1 carpetas de profundidad en su archivo comprimido; el lanzador no busca más adentro.</translation>
    </message>
    <message>
        <source>The game&apos;s project file (project.godot) is too large to read: %1, more than the 16 MiB limit.</source>
        <translation>El archivo de proyecto del juego (project.godot) es demasiado grande para leerlo: %1, más que el límite de 16 MiB.</translation>
    </message>
    <message>
        <source>The game&apos;s project file (project.godot) cannot be read: it is not a regular file inside the game&apos;s folder, or the system refused to read it.</source>
        <translation>No se puede leer el archivo de proyecto del juego (project.godot): no es un archivo normal dentro de la carpeta del juego, o el sistema se negó a leerlo.</translation>
    </message>
    <message>
        <source>The game&apos;s project file (project.godot) gives its config_version in bytes that are not text.</source>
        <translation>El archivo de proyecto del juego (project.godot) indica su config_version con bytes que no son texto.</translation>
    </message>
</context>
<context>
    <name>QNetworkReply</name>
    <message>
        <source>Operation canceled</source>
        <translation>Operación cancelada</translation>
    </message>
</context>
<context>
    <name>Quit</name>
    <message>
        <source>A download is in progress. Quit and stop it?</source>
        <translation>Hay una descarga en curso. ¿Salir y detenerla?</translation>
    </message>
    <message>
        <source>What has arrived is kept; the download continues the next time you press Play.</source>
        <translation>Lo que ya ha llegado se conserva; la descarga continuará la próxima vez que pulse Jugar.</translation>
    </message>
    <message>
        <source>Quit and stop the download</source>
        <translation>Salir y detener la descarga</translation>
    </message>
    <message>
        <source>Keep downloading</source>
        <translation>Seguir descargando</translation>
    </message>
    <message>
        <source>The setup is in progress. Quit and stop it?</source>
        <translation>La preparación está en curso. ¿Salir y detenerla?</translation>
    </message>
    <message>
        <source>Nothing half-done is kept; the setup runs again the next time you press Play.</source>
        <translation>No se conserva nada a medias; la preparación se repetirá la próxima vez que pulse Jugar.</translation>
    </message>
    <message>
        <source>Quit and stop the setup</source>
        <translation>Salir y detener la preparación</translation>
    </message>
    <message>
        <source>Keep setting up</source>
        <translation>Seguir preparando</translation>
    </message>
    <message>
        <source>The game is still running</source>
        <translation>El juego aún se está ejecutando</translation>
    </message>
    <message>
        <source>Quitting will close the game too.</source>
        <translation>Al salir también se cerrará el juego.</translation>
    </message>
    <message>
        <source>Quit and close the game</source>
        <translation>Salir y cerrar el juego</translation>
    </message>
    <message>
        <source>Keep playing</source>
        <translation>Seguir jugando</translation>
    </message>
</context>
<context>
    <name>Repair</name>
    <message>
        <source>The repair was cancelled.</source>
        <translation>Se canceló la reparación.</translation>
    </message>
    <message>
        <source>%1 could not be restored: %2</source>
        <translation>No se pudo restaurar %1: %2</translation>
    </message>
    <message>
        <source>The restored files could not be written: %1</source>
        <translation>No se pudieron escribir los archivos restaurados: %1</translation>
    </message>
    <message>
        <source>The record of the game&apos;s files could not be read.</source>
        <translation>No se pudo leer la lista de los archivos del juego.</translation>
    </message>
    <message>
        <source>restoring the game&apos;s files</source>
        <translation>restaurando los archivos del juego</translation>
    </message>
    <message>
        <source>The game on its host has changed since it was installed, so its damaged files cannot be restored from it. Update the game instead (save files are kept).</source>
        <translation>El juego ha cambiado en su servidor desde que se instaló, así que sus archivos dañados no se pueden restaurar desde allí. Actualice el juego en su lugar (las partidas guardadas se conservan).</translation>
    </message>
    <message>
        <source>repairing the engine…</source>
        <translation>reparando el motor…</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Ventana</translation>
    </message>
    <message>
        <source>Windowed</source>
        <translation>En ventana</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Pantalla completa</translation>
    </message>
    <message>
        <source>Resolution (windowed)</source>
        <translation>Resolución (en ventana)</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminada</translation>
    </message>
    <message>
        <source>Update the game</source>
        <translation>Actualizar el juego</translation>
    </message>
    <message>
        <source>Reinstall</source>
        <translation>Reinstalar</translation>
    </message>
    <message>
        <source>Remove everything</source>
        <translation>Eliminar todo</translation>
    </message>
    <message>
        <source>Updating downloads the game again. Save files are kept: Godot stores them outside this app&apos;s folder.</source>
        <translation>Al actualizar se vuelve a descargar el juego. Las partidas guardadas se conservan: Godot las guarda fuera de la carpeta de esta aplicación.</translation>
    </message>
    <message>
        <source>Verify files</source>
        <translation>Verificar archivos</translation>
    </message>
    <message>
        <source>Repair</source>
        <translation>Reparar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Show saves</source>
        <translation>Mostrar partidas guardadas</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Remove everything?</source>
        <translation>¿Eliminar todo?</translation>
    </message>
    <message>
        <source>This deletes the downloaded game and engine and frees %1. Save files are not touched.</source>
        <translation>Esto borra el juego y el motor descargados y libera %1. Las partidas guardadas no se tocan.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Reinstall?</source>
        <translation>¿Reinstalar?</translation>
    </message>
    <message>
        <source>This downloads the game and the engine again (%1 is installed now).</source>
        <translation>Esto vuelve a descargar el juego y el motor (ahora hay %1 instalados).</translation>
    </message>
</context>
<context>
    <name>Setup</name>
    <message>
        <source>unpacking the engine</source>
        <translation>descomprimiendo el motor</translation>
    </message>
    <message>
        <source>checking the engine download</source>
        <translation>comprobando la descarga del motor</translation>
    </message>
    <message>
        <source>unpacking the game</source>
        <translation>descomprimiendo el juego</translation>
    </message>
    <message>
        <source>The game&apos;s archive and its unpacked files disagree about the engine it needs (%1 in the archive, %2 unpacked), so the game was not installed. The download may be damaged.</source>
        <translation>El archivo comprimido del juego y sus archivos descomprimidos no coinciden en el motor que necesita (%1 en el archivo comprimido, %2 una vez descomprimido), así que el juego no se instaló. Puede que la descarga esté dañada.</translation>
    </message>
    <message>
        <source>The same engine as before: Godot imports again only the files that changed.</source>
        <translation>El mismo motor que antes: Godot vuelve a importar solo los archivos que han cambiado.</translation>
    </message>
    <message>
        <source>The installed game at %1 could not be moved aside.</source>
        <translation>No se pudo apartar el juego instalado en %1.</translation>
    </message>
    <message>
        <source>The game could not be moved into place at %1.</source>
        <translation>No se pudo colocar el juego en su sitio en %1.</translation>
    </message>
    <message>
        <source>The reinstall could not be completed: %1</source>
        <translation>No se pudo completar la reinstalación: %1</translation>
    </message>
    <message>
        <source>The update could not be downloaded: %1</source>
        <translation>No se pudo descargar la actualización: %1</translation>
    </message>
    <message>
        <source>The download did not contain a Godot project (no project.godot).</source>
        <translation>La descarga no contenía ningún proyecto de Godot (no hay project.godot).</translation>
    </message>
    <message>
        <source>the repository lists git submodules (.gitmodules). They are not part of the zip download, so the game may be missing files.</source>
        <translation>el repositorio indica submódulos de git (.gitmodules). No forman parte de la descarga zip, así que puede que al juego le falten archivos.</translation>
    </message>
    <message>
        <source>The Godot engine is missing after setup.</source>
        <translation>Falta el motor Godot después de la preparación.</translation>
    </message>
</context>
<context>
    <name>Signal</name>
    <message>
        <source>hang-up</source>
        <translation>desconexión</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>interrumpido</translation>
    </message>
    <message>
        <source>quit</source>
        <translation>petición de salida</translation>
    </message>
    <message>
        <source>illegal instruction</source>
        <translation>instrucción ilegal</translation>
    </message>
    <message>
        <source>trace trap</source>
        <translation>trampa de traza</translation>
    </message>
    <message>
        <source>aborted</source>
        <translation>abortado</translation>
    </message>
    <message>
        <source>bus error</source>
        <translation>error de bus</translation>
    </message>
    <message>
        <source>arithmetic error</source>
        <translation>error aritmético</translation>
    </message>
    <message>
        <source>killed</source>
        <translation>terminado a la fuerza</translation>
    </message>
    <message>
        <source>segmentation fault</source>
        <translation>violación de segmento</translation>
    </message>
    <message>
        <source>broken pipe</source>
        <translation>tubería rota</translation>
    </message>
    <message>
        <source>alarm clock</source>
        <translation>alarma</translation>
    </message>
    <message>
        <source>terminated</source>
        <translation>terminado</translation>
    </message>
    <message>
        <source>processor time limit exceeded</source>
        <translation>límite de tiempo de procesador superado</translation>
    </message>
    <message>
        <source>file size limit exceeded</source>
        <translation>límite de tamaño de archivo superado</translation>
    </message>
    <message>
        <source>bad system call</source>
        <translation>llamada al sistema errónea</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>State: %1</source>
        <translation>Estado: %1</translation>
    </message>
    <message>
        <source>Another 3D Zindle is running.</source>
        <translation>Se está ejecutando otro 3D Zindle.</translation>
    </message>
    <message>
        <source>Game: %1</source>
        <translation>Juego: %1</translation>
    </message>
    <message>
        <source>Licence: %1</source>
        <translation>Licencia: %1</translation>
    </message>
    <message>
        <source>Controls: none found in the game&apos;s input settings</source>
        <translation>Controles: no se encontró ninguno en la configuración de entrada del juego</translation>
    </message>
    <message>
        <source>Controls:</source>
        <translation>Controles:</translation>
    </message>
    <message>
        <source>Install folder: %1</source>
        <translation>Carpeta de instalación: %1</translation>
    </message>
    <message>
        <source>Save folder: %1 (exists)</source>
        <translation>Carpeta de partidas guardadas: %1 (existe)</translation>
    </message>
    <message>
        <source>Save folder: %1 (not yet)</source>
        <translation>Carpeta de partidas guardadas: %1 (aún no)</translation>
    </message>
    <message>
        <source>Installed: %1</source>
        <translation>Instalado: %1</translation>
    </message>
    <message>
        <source>Update: available</source>
        <translation>Actualización: disponible</translation>
    </message>
    <message>
        <source>Update: none</source>
        <translation>Actualización: ninguna</translation>
    </message>
    <message>
        <source>Update: unknown (the game host did not answer)</source>
        <translation>Actualización: se desconoce (el servidor del juego no respondió)</translation>
    </message>
    <message>
        <source>Download size: %1</source>
        <translation>Tamaño de la descarga: %1</translation>
    </message>
    <message>
        <source>unknown (no answer from the host)</source>
        <translation>se desconoce (el servidor no responde)</translation>
    </message>
</context>
<context>
    <name>Terminal</name>
    <message>
        <source>%1 (see zindle --help)</source>
        <translation>%1 (consulte zindle --help)</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>opción desconocida «%1»</translation>
    </message>
    <message>
        <source>one command at a time, not &quot;%1&quot; and &quot;%2&quot;</source>
        <translation>un comando cada vez, no «%1» y «%2»</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>no se indicó ningún comando</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>comando desconocido «%1»</translation>
    </message>
    <message>
        <source>--repair goes with verify only</source>
        <translation>--repair solo se usa con verify</translation>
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
        <translation>Uso: zindle [COMANDO] [--verbose] [--yes] [--repair]
Sin comando, zindle abre su ventana.

Comandos:
  play       prepara lo que falte y después inicia el juego
  status     muestra lo que está instalado y pregunta al servidor del juego si el juego ha cambiado
  update     vuelve a descargar el juego (el motor y las partidas guardadas se conservan) y lo inicia
  reinstall  vuelve a descargar el juego y el motor (las partidas guardadas se conservan) y lo inicia
  remove     borra todo lo que zindle ha instalado (las partidas guardadas se conservan)
  verify     comprueba cada archivo instalado; con --repair, restaura solo los dañados desde una nueva descarga (las partidas guardadas se conservan)

Opciones:
  -v, --verbose  muestra el registro en la salida de error estándar a medida que crece
  -y, --yes      continúa sin preguntar (reinstall, remove)
      --repair   verifica y después repara lo que esté dañado o falte
  -h, --help     muestra esta ayuda
      --version  muestra la versión

Ctrl-C cancela la preparación o detiene el juego; un segundo Ctrl-C sale de inmediato.
Estado de salida: 0 si el juego terminó con normalidad (o el comando hizo su trabajo), 1 si
algo requiere atención o se rechazó la pregunta, 2 si hubo un error de uso, 130 si se
canceló la preparación.</translation>
    </message>
    <message>
        <source>Some installed files are missing; zindle verify --repair restores them.</source>
        <translation>Faltan algunos archivos instalados; zindle verify --repair los restaura.</translation>
    </message>
    <message>
        <source>The log of this run is in %1</source>
        <translation>El registro de esta ejecución está en %1</translation>
    </message>
    <message>
        <source>y</source>
        <extracomment>The short answer yes to a &quot;[y/N]&quot; question, in lower case.</extracomment>
        <translation>s</translation>
    </message>
    <message>
        <source>yes</source>
        <extracomment>The answer yes to a &quot;[y/N]&quot; question, in lower case.</extracomment>
        <translation>sí</translation>
    </message>
    <message>
        <source>Reinstalling deletes the game and the Godot engine and downloads them again. Save files are kept.</source>
        <translation>Al reinstalar se borran el juego y el motor Godot y se vuelven a descargar. Las partidas guardadas se conservan.</translation>
    </message>
    <message>
        <source>Reinstall? [y/N] </source>
        <translation>¿Reinstalar? [s/N] </translation>
    </message>
    <message>
        <source>Removing deletes %1 (%2). Save files are kept.</source>
        <translation>Al eliminar se borra %1 (%2). Las partidas guardadas se conservan.</translation>
    </message>
    <message>
        <source>Remove everything? [y/N] </source>
        <translation>¿Eliminar todo? [s/N] </translation>
    </message>
    <message>
        <source>%1 asks before it deletes anything, and standard input is not a terminal; run &quot;zindle %1 --yes&quot; to go ahead.</source>
        <translation>%1 pregunta antes de borrar nada, y la entrada estándar no es una terminal; ejecute «zindle %1 --yes» para continuar.</translation>
    </message>
</context>
<context>
    <name>TimeLeft</name>
    <message>
        <source>about %L1 s left</source>
        <translation>quedan aprox. %L1 s</translation>
    </message>
    <message>
        <source>about %L1 min left</source>
        <translation>quedan aprox. %L1 min</translation>
    </message>
    <message>
        <source>about %L1 min %L2 s left</source>
        <translation>quedan aprox. %L1 min %L2 s</translation>
    </message>
    <message>
        <source>about %L1 h left</source>
        <translation>quedan aprox. %L1 h</translation>
    </message>
    <message>
        <source>about %L1 h %L2 min left</source>
        <translation>quedan aprox. %L1 h %L2 min</translation>
    </message>
</context>
<context>
    <name>Unpack</name>
    <message>
        <source>unknown error</source>
        <translation>error desconocido</translation>
    </message>
    <message>
        <source>The archive %1 could not be read: %2.</source>
        <translation>No se pudo leer el archivo comprimido %1: %2.</translation>
    </message>
    <message>
        <source>a named pipe is refused; only files, folders and links are unpacked</source>
        <translation>se rechaza una tubería con nombre; solo se descomprimen archivos, carpetas y enlaces</translation>
    </message>
    <message>
        <source>a device is refused; only files, folders and links are unpacked</source>
        <translation>se rechaza un dispositivo; solo se descomprimen archivos, carpetas y enlaces</translation>
    </message>
    <message>
        <source>a socket is refused; only files, folders and links are unpacked</source>
        <translation>se rechaza un socket; solo se descomprimen archivos, carpetas y enlaces</translation>
    </message>
    <message>
        <source>an entry of unknown type is refused</source>
        <translation>se rechaza una entrada de tipo desconocido</translation>
    </message>
    <message>
        <source>a name that is not valid UTF-8 is refused</source>
        <translation>se rechaza un nombre que no es UTF-8 válido</translation>
    </message>
    <message>
        <source>a path longer than %1 bytes is refused</source>
        <translation>se rechaza una ruta de más de %1 bytes</translation>
    </message>
    <message>
        <source>a name longer than %1 bytes is refused</source>
        <translation>se rechaza un nombre de más de %1 bytes</translation>
    </message>
    <message>
        <source>the archive holds more than the %1 its directory announces; unpacking stopped</source>
        <translation>el archivo comprimido contiene más de los %1 que anuncia su directorio; se detuvo la descompresión</translation>
    </message>
    <message>
        <source>Unpacking the download failed.</source>
        <translation>No se pudo descomprimir la descarga.</translation>
    </message>
    <message>
        <source>Unpacking the download failed: %1</source>
        <translation>No se pudo descomprimir la descarga: %1</translation>
    </message>
</context>
<context>
    <name>Verification</name>
    <message>
        <source>%L1 of %L2 files · %3 of %4 · %5 · %6</source>
        <translation>%L1 de %L2 archivos · %3 de %4 · %5 · %6</translation>
    </message>
    <message>
        <source>%L1 of %L2 files · %3 of %4 · %5</source>
        <translation>%L1 de %L2 archivos · %3 de %4 · %5</translation>
    </message>
    <message>
        <source>verifying the files</source>
        <translation>verificando los archivos</translation>
    </message>
    <message>
        <source>The verification was cancelled.</source>
        <translation>Se canceló la verificación.</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>No se pudo leer %1: %2</translation>
    </message>
    <message>
        <source>%1 changed while it was being recorded.</source>
        <translation>%1 cambió mientras se registraba.</translation>
    </message>
</context>
<context>
    <name>Verify</name>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln archivo</numerusform>
            <numerusform>%Ln archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: not installed.</source>
        <translation>%1: no instalado.</translation>
    </message>
    <message>
        <source>%1: not recorded (installed before its files were listed), so it cannot be checked.</source>
        <translation>%1: sin registrar (se instaló antes de que se listaran sus archivos), así que no se puede comprobar.</translation>
    </message>
    <message numerus="yes">
        <source>%Ln changed</source>
        <translation>
            <numerusform>%Ln modificado</numerusform>
            <numerusform>%Ln modificados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln missing</source>
        <translation>
            <numerusform>%Ln ausente</numerusform>
            <numerusform>%Ln ausentes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln unexpected</source>
        <translation>
            <numerusform>%Ln inesperado</numerusform>
            <numerusform>%Ln inesperados</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: repaired (%2 restored, %3 removed), now all %4 intact.</source>
        <translation>%1: reparado (restaurados: %2; eliminados: %3); ahora todo está intacto (%4).</translation>
    </message>
    <message>
        <source>%1: repaired (%2 restored, %3 removed), still %4.</source>
        <translation>%1: reparado (restaurados: %2; eliminados: %3); todavía con problemas: %4.</translation>
    </message>
    <message>
        <source>%1: all %2 intact.</source>
        <translation>%1: todo intacto (%2).</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>restored</source>
        <extracomment>A file&apos;s state, before its path in the list of what the check found.</extracomment>
        <translation>restaurado</translation>
    </message>
    <message>
        <source>removed</source>
        <extracomment>A file&apos;s state, before its path.</extracomment>
        <translation>eliminado</translation>
    </message>
    <message>
        <source>changed</source>
        <extracomment>A file&apos;s state, before its path.</extracomment>
        <translation>modificado</translation>
    </message>
    <message>
        <source>missing</source>
        <extracomment>A file&apos;s state, before its path.</extracomment>
        <translation>ausente</translation>
    </message>
    <message>
        <source>unexpected</source>
        <extracomment>A file&apos;s state, before its path.</extracomment>
        <translation>inesperado</translation>
    </message>
    <message>
        <source>No game is installed, so there is nothing to verify.</source>
        <translation>No hay ningún juego instalado, así que no hay nada que verificar.</translation>
    </message>
    <message>
        <source>Some files are still damaged or missing after the repair.</source>
        <translation>Algunos archivos siguen dañados o ausentes después de la reparación.</translation>
    </message>
    <message>
        <source>Some files are damaged or missing.</source>
        <translation>Algunos archivos están dañados o ausentes.</translation>
    </message>
    <message>
        <source>Repaired: every recorded file is intact now.</source>
        <translation>Reparado: ahora todos los archivos registrados están intactos.</translation>
    </message>
    <message>
        <source>Every recorded file is intact.</source>
        <translation>Todos los archivos registrados están intactos.</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>no display found (DISPLAY and WAYLAND_DISPLAY are not set).</source>
        <translation>no se encontró ninguna pantalla (DISPLAY y WAYLAND_DISPLAY no están definidas).</translation>
    </message>
    <message>
        <source>another 3D Zindle window is running but does not answer.</source>
        <translation>hay otra ventana de 3D Zindle abierta, pero no responde.</translation>
    </message>
</context>
<context>
    <name>zindle::BusyIndicator</name>
    <message>
        <source>Working</source>
        <translation>Trabajando</translation>
    </message>
</context>
<context>
    <name>zindle::ContentView</name>
    <message>
        <source>Display, updates, reinstalling and removing</source>
        <translation>Pantalla, actualizaciones, reinstalación y eliminación</translation>
    </message>
    <message>
        <source>What the launcher and the game wrote</source>
        <translation>Lo que han escrito el lanzador y el juego</translation>
    </message>
    <message>
        <source>The game, its author and licence</source>
        <translation>El juego, su autor y su licencia</translation>
    </message>
    <message>
        <source>Downloads the game again; save files are kept</source>
        <translation>Vuelve a descargar el juego; las partidas guardadas se conservan</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Downloads what is missing, then starts the game</source>
        <translation>Descarga lo que falta y después inicia el juego</translation>
    </message>
    <message>
        <source>Stops the download or the setup</source>
        <translation>Detiene la descarga o la preparación</translation>
    </message>
    <message>
        <source>Closes the game</source>
        <translation>Cierra el juego</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Pantalla</translation>
    </message>
    <message>
        <source>Windowed</source>
        <translation>En ventana</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Pantalla completa</translation>
    </message>
    <message>
        <source>How the game opens</source>
        <translation>Cómo se abre el juego</translation>
    </message>
</context>
<context>
    <name>zindle::ControlsBlock</name>
    <message>
        <source>Controls</source>
        <translation>Controles</translation>
    </message>
    <message>
        <source>The game&apos;s actions and the inputs bound to them</source>
        <translation>Las acciones del juego y las entradas asignadas a ellas</translation>
    </message>
</context>
<context>
    <name>zindle::FailureBox</name>
    <message>
        <source>Checks the installed files and restores the missing ones</source>
        <translation>Comprueba los archivos instalados y restaura los que faltan</translation>
    </message>
    <message>
        <source>Shows or hides the whole report</source>
        <translation>Muestra u oculta el informe completo</translation>
    </message>
    <message>
        <source>Puts the whole report on the clipboard</source>
        <translation>Copia el informe completo al portapapeles</translation>
    </message>
    <message>
        <source>Failure report</source>
        <translation>Informe del fallo</translation>
    </message>
    <message>
        <source>What happened, with the last lines of the log</source>
        <translation>Qué ha pasado, con las últimas líneas del registro</translation>
    </message>
    <message>
        <source>Copy the failure report</source>
        <translation>Copiar el informe del fallo</translation>
    </message>
</context>
<context>
    <name>zindle::LogView</name>
    <message>
        <source>Copy the log</source>
        <translation>Copiar el registro</translation>
    </message>
    <message>
        <source>Save the log</source>
        <translation>Guardar el registro</translation>
    </message>
    <message>
        <source>Text files (*.txt *.log);;All files (*)</source>
        <translation>Archivos de texto (*.txt *.log);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2</source>
        <translation>No se pudo guardar el registro en %1: %2</translation>
    </message>
</context>
<context>
    <name>zindle::MainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Settings…</source>
        <translation>&amp;Configuración…</translation>
    </message>
    <message>
        <source>Show &amp;log</source>
        <translation>Mostrar &amp;registro</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>&amp;About 3D Zindle</source>
        <translation>&amp;Acerca de 3D Zindle</translation>
    </message>
</context>
<context>
    <name>zindle::TerminalFrontEnd</name>
    <message>
        <source>Nothing was changed.</source>
        <translation>No se ha cambiado nada.</translation>
    </message>
</context>
</TS>
