#!/usr/bin/env python3
"""Speaks the menu's voice lines with espeak-ng into content/sounds/<lang>/ (lang: en, ru, sp, it,
de, after the language keys): the greeting the language panel plays and one line per game
button. Needs the Debian package espeak-ng only to make the files; the game plays the WAVs.

    python3 tools/make_voices.py [content/sounds]

Re-running it with the same espeak-ng gives the same files. A game is added by adding its line
to LINES (one text per language, in the order of LANGS), then running the script.
"""
import os
import shutil
import subprocess
import sys

# Folder name, espeak-ng voice.
LANGS = [("en", "en-gb"), ("ru", "ru"), ("sp", "es"), ("it", "it"), ("de", "de")]

LINES = {
    "greeting": ["Hello! Let's play!", "Привет! Давай играть!", "¡Hola! ¡Vamos a jugar!",
                 "Ciao! Giochiamo!", "Hallo! Lass uns spielen!"],
    "Demo": ["Feed the kitten!", "Покорми котёнка!", "¡Dale de comer al gatito!",
             "Dai da mangiare al gattino!", "Füttere das Kätzchen!"],
    "TidyUp": ["Tidy up the toys!", "Убери игрушки!", "¡Recoge los juguetes!",
               "Metti in ordine i giocattoli!", "Räum die Spielsachen auf!"],
    "HintFinger": ["Put the fruit in its place!", "Положи фрукты на место!",
                   "¡Pon la fruta en su sitio!", "Metti la frutta al suo posto!",
                   "Leg das Obst an seinen Platz!"],
    "Checklist": ["Fruit on the plate!", "Фрукты на тарелку!", "¡Fruta en el plato!",
                  "Frutta nel piatto!", "Obst auf den Teller!"],
    "Playground": ["The playground!", "Детская площадка!", "¡El parque de juegos!",
                   "Il parco giochi!", "Der Spielplatz!"],
    "Feeding": ["Lunch time for the kittens!", "Обед для котят!", "¡La comida de los gatitos!",
                "Il pranzo dei gattini!", "Mittagessen für die Kätzchen!"],
    "Lollipops": ["Sweet lollipops!", "Сладкие леденцы!", "¡Piruletas dulces!",
                  "Dolci lecca-lecca!", "Süße Lutscher!"],
    "Decorating": ["Decorate the cake!", "Укрась торт!", "¡Decora el pastel!", "Decora la torta!",
                   "Verziere den Kuchen!"],
    "WallPainting": ["Paint the wall!", "Раскрась стену!", "¡Pinta la pared!", "Dipingi il muro!",
                     "Mal die Wand an!"],
    "ToothBrushing": ["Brush the teeth!", "Почисти зубки!", "¡Cepilla los dientes!",
                      "Lava i dentini!", "Putz die Zähne!"],
    "GermCatching": ["Catch the germs!", "Поймай микробов!", "¡Atrapa los microbios!",
                     "Acchiappa i microbi!", "Fang die Bakterien!"],
    "Fishing": ["Let's go fishing!", "Пойдём на рыбалку!", "¡Vamos a pescar!",
                "Andiamo a pescare!", "Lass uns angeln!"],
    "DressingUp": ["Dress up the kitten!", "Наряди котёнка!", "¡Viste al gatito!",
                   "Vesti il gattino!", "Zieh das Kätzchen an!"],
    "CollectingFruit": ["Catch the fruit!", "Собери фрукты!", "¡Recoge la fruta!",
                        "Raccogli la frutta!", "Sammle das Obst!"],
    "HideAndSeek": ["Hide and seek!", "Прятки!", "¡Al escondite!", "Nascondino!",
                    "Verstecken spielen!"],
    "Wires": ["Plug in the wires!", "Подключи провода!", "¡Conecta los cables!",
              "Collega i fili!", "Steck die Kabel ein!"],
    "LineDrawing": ["Join the dots!", "Соедини точки!", "¡Une los puntos!", "Unisci i puntini!",
                    "Verbinde die Punkte!"],
    "FruitSlicing": ["Slice the fruit!", "Нарежь фрукты!", "¡Corta la fruta!",
                     "Taglia la frutta!", "Schneide das Obst!"],
    "RevealMask": ["Find what is hidden!", "Найди, что спрятано!", "¡Encuentra lo escondido!",
                   "Trova le cose nascoste!", "Finde, was versteckt ist!"],
    "CarRunner": ["Drive the car!", "Веди машинку!", "¡Conduce el coche!",
                  "Guida la macchinina!", "Fahr das Auto!"],
}


def main():
    if shutil.which("espeak-ng") is None:
        sys.exit("espeak-ng is needed to make the voices: apt-get install espeak-ng")
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "sounds")
    for i, (folder, voice) in enumerate(LANGS):
        os.makedirs(os.path.join(out, folder), exist_ok=True)
        for name, texts in LINES.items():
            path = os.path.join(out, folder, name.lower() + ".wav")
            # A friendly, slightly high and slow voice for small children.
            subprocess.run(["espeak-ng", "-v", voice, "-s", "140", "-p", "65", "-a", "150",
                            "-w", path, texts[i]], check=True)
        print(folder)


if __name__ == "__main__":
    main()
