<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Quarnel</source>
        <translation>À propos de Quarnel</translation>
    </message>
    <message>
        <source>Quarnel</source>
        <translation>Quarnel</translation>
    </message>
    <message>
        <source>October 1999</source>
        <translation>Octobre 1999</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License, version 3 or later</source>
        <translation>Logiciel libre sous la licence publique générale GNU, version 3 ou ultérieure</translation>
    </message>
    <message>
        <source>Written by Pelmora</source>
        <translation>Écrit par Pelmora</translation>
    </message>
</context>
<context>
    <name>CEventsDlg</name>
    <message>
        <source>Events</source>
        <translation>Événements</translation>
    </message>
    <message>
        <source>The events of these iCalendar files are written into the day cells. Check Holidays for a file of public holidays.</source>
        <translation>Les événements de ces fichiers iCalendar sont écrits dans les cases des jours. Cochez Jours fériés pour un fichier de jours fériés.</translation>
    </message>
    <message>
        <source>Calendar file</source>
        <translation>Fichier de calendrier</translation>
    </message>
    <message>
        <source>Holidays</source>
        <translation>Jours fériés</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Ajouter…</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>Calendar files</source>
        <translation>Fichiers de calendrier</translation>
    </message>
    <message>
        <source>Space marks the current file as holidays or not; Delete removes it.</source>
        <translation>Espace marque le fichier courant comme jours fériés ou non&#x202f;; Suppr le retire.</translation>
    </message>
    <message>
        <source>&amp;Private events</source>
        <translation>Événements &amp;privés</translation>
    </message>
    <message>
        <source>What the pages show of events their calendar marks private or confidential.</source>
        <translation>Ce que les pages montrent des événements que leur calendrier marque privés ou confidentiels.</translation>
    </message>
    <message>
        <source>Left out</source>
        <translation>Laissés de côté</translation>
    </message>
    <message>
        <source>Their time only, as busy</source>
        <translation>Leur heure seule, comme occupé</translation>
    </message>
    <message>
        <source>Shown as they are</source>
        <translation>Montrés tels quels</translation>
    </message>
</context>
<context>
    <name>CGeneratorDlg</name>
    <message>
        <source>Quarnel</source>
        <translation>Quarnel</translation>
    </message>
    <message>
        <source>&amp;From</source>
        <translation>&amp;De</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Janvier</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Février</translation>
    </message>
    <message>
        <source>March</source>
        <translation>Mars</translation>
    </message>
    <message>
        <source>April</source>
        <translation>Avril</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juin</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juillet</translation>
    </message>
    <message>
        <source>August</source>
        <translation>Août</translation>
    </message>
    <message>
        <source>September</source>
        <translation>Septembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Octobre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>Novembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Décembre</translation>
    </message>
    <message>
        <source>&amp;To</source>
        <translation>&amp;À</translation>
    </message>
    <message>
        <source>Display day of week</source>
        <translation>Afficher les jours de la semaine</translation>
    </message>
    <message>
        <source>&amp;First day of week</source>
        <translation>&amp;Premier jour de la semaine</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Dimanche</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Lundi</translation>
    </message>
    <message>
        <source>One file per month</source>
        <translation>Un fichier par mois</translation>
    </message>
    <message>
        <source>Add links to previous/next month</source>
        <translation>Ajouter des liens vers le mois précédent/suivant</translation>
    </message>
    <message>
        <source>Output language</source>
        <translation>Langue des pages</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>Français</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>&amp;Colors</source>
        <translation>&amp;Couleurs</translation>
    </message>
    <message>
        <source>&amp;Events…</source>
        <translation>É&amp;vénements…</translation>
    </message>
    <message>
        <source>&amp;Generate</source>
        <translation>&amp;Générer</translation>
    </message>
    <message>
        <source>As the language does</source>
        <translation>Selon la langue</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Mardi</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mercredi</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Jeudi</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Vendredi</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samedi</translation>
    </message>
    <message>
        <source>&amp;Week numbers</source>
        <translation>Numéros de &amp;semaine</translation>
    </message>
    <message>
        <source>Page &amp;style</source>
        <translation>St&amp;yle des pages</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Classique</translation>
    </message>
    <message>
        <source>Modern</source>
        <translation>Moderne</translation>
    </message>
    <message>
        <source>Page &amp;options…</source>
        <translation>&amp;Options des pages…</translation>
    </message>
    <message>
        <source>From year</source>
        <translation>Année de début</translation>
    </message>
    <message>
        <source>To year</source>
        <translation>Année de fin</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Help and About Quarnel</source>
        <translation>Aide et À propos de Quarnel</translation>
    </message>
</context>
<context>
    <name>CPageOptionsDlg</name>
    <message>
        <source>Page options</source>
        <translation>Options des pages</translation>
    </message>
    <message>
        <source>Events and feeds</source>
        <translation>Événements et flux</translation>
    </message>
    <message>
        <source>Time &amp;zone of event times</source>
        <translation>&amp;Fuseau horaire des événements</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Mark &amp;today&apos;s date whenever a page is read</source>
        <translation>Marquer la date du &amp;jour à chaque lecture d’une page</translation>
    </message>
    <message>
        <source>A small script on each page marks the reader&apos;s own date. Modern style only.</source>
        <translation>Un petit script sur chaque page marque la date du lecteur. Style moderne seulement.</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendrier</translation>
    </message>
    <message>
        <source>&amp;Calendar of the months</source>
        <translation>&amp;Calendrier des mois</translation>
    </message>
    <message>
        <source>The calendar system whose months and years the pages show; the range counts its years and months. Modern style only.</source>
        <translation>Le calendrier dont les pages montrent les mois et les années&#x202f;; la période compte ses années et ses mois. Style moderne seulement.</translation>
    </message>
    <message>
        <source>&amp;Second date under each day</source>
        <translation>&amp;Deuxième date sous chaque jour</translation>
    </message>
    <message>
        <source>Each day&apos;s date in another calendar, small under its number. Modern style only.</source>
        <translation>La date de chaque jour dans un autre calendrier, en petit sous son numéro. Style moderne seulement.</translation>
    </message>
    <message>
        <source>Layout and print</source>
        <translation>Mise en page et impression</translation>
    </message>
    <message>
        <source>&amp;Months on each printed sheet</source>
        <translation>&amp;Mois par feuille imprimée</translation>
    </message>
    <message>
        <source>&amp;Paper</source>
        <translation>&amp;Papier</translation>
    </message>
    <message>
        <source>Print on sheets turned &amp;sideways (landscape)</source>
        <translation>Imprimer sur des feuilles à l’&amp;italienne (paysage)</translation>
    </message>
    <message>
        <source>A page for each &amp;year beside the month pages</source>
        <translation>Une page par &amp;année à côté des pages des mois</translation>
    </message>
    <message>
        <source>Each year&apos;s months on one page, every day linked to its month page. Modern style, one page per month.</source>
        <translation>Les mois de chaque année sur une page, chaque jour lié à sa page de mois. Style moderne, une page par mois.</translation>
    </message>
    <message>
        <source>Write the events as a &amp;feed beside the pages (.ics and .json)</source>
        <translation>É&amp;crire les événements en flux à côté des pages (.ics et .json)</translation>
    </message>
    <message>
        <source>&amp;Site address of the pages</source>
        <translation>Adresse du &amp;site des pages</translation>
    </message>
    <message>
        <source>&amp;Months only, to include in a page of your own site</source>
        <translation>&amp;Mois seuls, à inclure dans une page de votre propre site</translation>
    </message>
</context>
<context>
    <name>ColorsDlg</name>
    <message>
        <source>Choose a set of colors</source>
        <translation>Choisir un jeu de couleurs</translation>
    </message>
    <message>
        <source>Foreground</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fond</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>The close box keeps these colors; Escape discards them.</source>
        <translation>Le bouton de fermeture garde ces couleurs&#x202f;; Échap les abandonne.</translation>
    </message>
    <message>
        <source>Preview of a month heading and weekday row in these colors</source>
        <translation>Aperçu d&apos;un en-tête de mois et d&apos;une ligne des jours dans ces couleurs</translation>
    </message>
</context>
<context>
    <name>quarnel::CAboutDlg</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Qt %1</source>
        <translation>Qt %1</translation>
    </message>
</context>
<context>
    <name>quarnel::CColorCombo</name>
    <message>
        <source>black</source>
        <translation>noir</translation>
    </message>
    <message>
        <source>dark red</source>
        <translation>rouge foncé</translation>
    </message>
    <message>
        <source>dark green</source>
        <translation>vert foncé</translation>
    </message>
    <message>
        <source>dark yellow</source>
        <translation>jaune foncé</translation>
    </message>
    <message>
        <source>dark blue</source>
        <translation>bleu foncé</translation>
    </message>
    <message>
        <source>dark magenta</source>
        <translation>magenta foncé</translation>
    </message>
    <message>
        <source>dark cyan</source>
        <translation>cyan foncé</translation>
    </message>
    <message>
        <source>light grey</source>
        <translation>gris clair</translation>
    </message>
    <message>
        <source>dark grey</source>
        <translation>gris foncé</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rouge</translation>
    </message>
    <message>
        <source>green</source>
        <translation>vert</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>jaune</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>bleu</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>magenta</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>cyan</translation>
    </message>
    <message>
        <source>white</source>
        <translation>blanc</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Autre</translation>
    </message>
</context>
<context>
    <name>quarnel::CColorsDlg</name>
    <message>
        <source>Page background</source>
        <translation>Fond de la page</translation>
    </message>
    <message>
        <source>Month foreground</source>
        <translation>Texte du mois</translation>
    </message>
    <message>
        <source>Month background</source>
        <translation>Fond du mois</translation>
    </message>
    <message>
        <source>Day foreground</source>
        <translation>Texte des jours</translation>
    </message>
    <message>
        <source>Day background</source>
        <translation>Fond des jours</translation>
    </message>
    <message>
        <source>Hard to read: month text on month background (%1:1)</source>
        <translation>Peu lisible&#xa0;: texte du mois sur fond du mois (%1:1)</translation>
    </message>
    <message>
        <source>Hard to read: day text on day background (%1:1)</source>
        <translation>Peu lisible&#xa0;: texte des jours sur fond des jours (%1:1)</translation>
    </message>
    <message>
        <source>Hard to read: links on month background (%1:1)</source>
        <translation>Peu lisible&#xa0;: liens sur fond du mois (%1:1)</translation>
    </message>
</context>
<context>
    <name>quarnel::CDialogPrompts</name>
    <message>
        <source>%1
The folder does not exist.
Check the path and try again.</source>
        <translation>%1
Le dossier n&apos;existe pas.
Vérifiez le chemin et réessayez.</translation>
    </message>
    <message>
        <source>HTML files (*.html *.htm)</source>
        <translation>Fichiers HTML (*.html *.htm)</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>Documents PDF (*.pdf)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics);;All Files (*)</source>
        <translation>Fichiers iCalendar (*.ics);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>quarnel::CEventsDlg</name>
    <message>
        <source>Holidays: %1</source>
        <translation>Jours fériés&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>quarnel::CGeneratorDlg</name>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
</context>
<context>
    <name>quarnel::CPageOptionsDlg</name>
    <message>
        <source>The system&apos;s own</source>
        <translation>Celui du système</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>1 (a month a sheet)</source>
        <translation>1 (un mois par feuille)</translation>
    </message>
    <message>
        <source>6 (notes as marks)</source>
        <translation>6 (notes en repères)</translation>
    </message>
    <message>
        <source>12, a year (notes as marks)</source>
        <translation>12, une année (notes en repères)</translation>
    </message>
    <message>
        <source>The language&apos;s own</source>
        <translation>Celui de la langue</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Lettre US</translation>
    </message>
</context>
<context>
    <name>quarnel::CProgressObserver</name>
    <message>
        <source>Writing %1 %2...</source>
        <translation>Écriture de %1 %2…</translation>
    </message>
    <message>
        <source>Reading the calendar files...</source>
        <translation>Lecture des fichiers de calendrier…</translation>
    </message>
</context>
<context>
    <name>quarnel::CYearEdit</name>
    <message>
        <source>Next year</source>
        <translation>Année suivante</translation>
    </message>
    <message>
        <source>Previous year</source>
        <translation>Année précédente</translation>
    </message>
</context>
<context>
    <name>quarnel::strings</name>
    <message>
        <source>&amp;About Quarnel...</source>
        <translation>&amp;À propos de Quarnel…</translation>
    </message>
    <message>
        <source>The file %s could NOT be created.
Try again with another file name of check your write persmissions.</source>
        <translation>Le fichier %s n&apos;a PAS pu être créé.
Essayez un autre nom de fichier ou vérifiez vos droits d&apos;écriture.</translation>
    </message>
    <message>
        <source>The calendar has been written to the file :
%s</source>
        <translation>Le calendrier a été écrit dans le fichier&#xa0;:
%s</translation>
    </message>
    <message>
        <source>The calendars has been written to the file beginning with %s
in directory %s</source>
        <translation>Les calendriers ont été écrits dans les fichiers commençant par %s
dans le dossier %s</translation>
    </message>
    <message>
        <source>The file %s could NOT be written completely.
Check the free space on the disk and your write permissions.</source>
        <translation>Le fichier %s n&apos;a PAS pu être écrit entièrement.
Vérifiez la place libre sur le disque et vos droits d&apos;écriture.</translation>
    </message>
    <message>
        <source>The year %d is outside the calendar.
Enter a year from 100 to 9999.</source>
        <translation>L&apos;année %d est hors du calendrier.
Entrez une année de 100 à 9999.</translation>
    </message>
    <message>
        <source>Hey, it&apos;s not &apos;back to future&apos;,
select a valid date range</source>
        <translation>Hé, ce n&apos;est pas «&#xa0;Retour vers le futur&#xa0;»,
choisissez une période valable</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Veuillez entrer un nombre entier.</translation>
    </message>
    <message>
        <source>Failed to launch help.</source>
        <translation>L&apos;aide n&apos;a pas pu être lancée.</translation>
    </message>
    <message>
        <source>The colors could NOT be saved to %s.</source>
        <translation>Les couleurs n&apos;ont PAS pu être enregistrées dans %s.</translation>
    </message>
    <message>
        <source>The list of calendar files could NOT be saved to %s.</source>
        <translation>La liste des fichiers de calendrier n&apos;a PAS pu être enregistrée dans %s.</translation>
    </message>
    <message>
        <source>The page %s could NOT be opened in a browser.</source>
        <translation>La page %s n&apos;a PAS pu être ouverte dans un navigateur.</translation>
    </message>
    <message>
        <source>The settings file %s could NOT be read.</source>
        <translation>Le fichier de réglages %s n&apos;a PAS pu être lu.</translation>
    </message>
    <message>
        <source>warning: the color %s stored for %s is not a color; %s is used instead</source>
        <translation>avertissement&#xa0;: la couleur %s enregistrée pour %s n&apos;est pas une couleur&#x202f;; %s la remplace</translation>
    </message>
    <message>
        <source>warning: the settings file %s could NOT be read (%s); the pages get the default colours.</source>
        <translation>avertissement&#xa0;: le fichier de réglages %s n&apos;a PAS pu être lu (%s)&#x202f;; les pages prennent les couleurs par défaut.</translation>
    </message>
    <message>
        <source>The run was interrupted: %d of %d pages written.</source>
        <translation>La génération a été interrompue&#xa0;: %d pages écrites sur %d.</translation>
    </message>
    <message>
        <source>%d of the %d pages were already up to date.</source>
        <translation>%d des %d pages étaient déjà à jour.</translation>
    </message>
    <message>
        <source>writing %s, %d of %d months done</source>
        <translation>écriture de %s, %d mois faits sur %d</translation>
    </message>
    <message>
        <source>cannot write the standard output (%s)</source>
        <translation>impossible d&apos;écrire sur la sortie standard (%s)</translation>
    </message>
    <message>
        <source>The time zone %s is not known to this system.
Choose another one in the page options.</source>
        <translation>Le fuseau horaire %s est inconnu de ce système.
Choisissez-en un autre dans les options des pages.</translation>
    </message>
    <message>
        <source>The language %s cannot be written in this page style.</source>
        <translation>La langue %s ne peut pas être écrite dans ce style de pages.</translation>
    </message>
    <message>
        <source>This page style cannot begin the week on the language&apos;s own first day.</source>
        <translation>Ce style de pages ne peut pas commencer la semaine au premier jour propre à la langue.</translation>
    </message>
    <message>
        <source>The file %s could NOT be replaced; it keeps what it held before.
Check your write permissions on the file and on its folder.</source>
        <translation>Le fichier %s n&apos;a PAS pu être remplacé&#x202f;; il garde son contenu précédent.
Vérifiez vos droits d&apos;écriture sur le fichier et sur son dossier.</translation>
    </message>
    <message>
        <source>The run was cancelled: %d of %d pages written.</source>
        <translation>La génération a été annulée&#xa0;: %d pages écrites sur %d.</translation>
    </message>
    <message>
        <source>warning: the owner and group of %s could not be kept (%s); the page now belongs to you.</source>
        <translation>avertissement&#xa0;: le propriétaire et le groupe de %s n&apos;ont pas pu être conservés (%s)&#x202f;; la page vous appartient désormais.</translation>
    </message>
    <message>
        <source>warning: the owner and group of %s and of %d other replaced pages could not be kept (%s); the pages now belong to you.</source>
        <translation>avertissement&#xa0;: le propriétaire et le groupe de %s et de %d autres pages remplacées n&apos;ont pas pu être conservés (%s)&#x202f;; les pages vous appartiennent désormais.</translation>
    </message>
    <message>
        <source>The calendar %s is not known to this system.
Choose another one in the page options.</source>
        <translation>Le calendrier %s est inconnu de ce système.
Choisissez-en un autre dans les options des pages.</translation>
    </message>
    <message>
        <source>The months of the %s calendar cannot be written in this page style.</source>
        <translation>Ce style de page ne peut pas écrire les mois du calendrier %s.</translation>
    </message>
    <message>
        <source>The year %d of the %s calendar has %d months.
Choose a month from 1 to %d.</source>
        <translation>L’année %d du calendrier %s a %d mois.
Choisissez un mois de 1 à %d.</translation>
    </message>
    <message>
        <source>This page style cannot write the months for another page.</source>
        <translation>Ce style de page ne peut pas écrire les mois pour une autre page.</translation>
    </message>
    <message>
        <source>The site address %s is not a web address.
Enter one beginning with https:// in the page options.</source>
        <translation>L&apos;adresse de site %s n&apos;est pas une adresse web.
Saisissez-en une qui commence par le protocole https dans les options des pages.</translation>
    </message>
    <message>
        <source>The months for another page and the pages of whole years cannot be written together.</source>
        <translation>Les mois pour une autre page et les pages d&apos;années entières ne peuvent pas être écrits ensemble.</translation>
    </message>
    <message>
        <source>The year %d is outside the %s calendar.
Enter a year from %d to %d.</source>
        <translation>L’année %d est hors du calendrier %s.
Entrez une année de %d à %d.</translation>
    </message>
    <message>
        <source>This page style cannot show the dates of the %s calendar under the day numbers.</source>
        <translation>Ce style de page ne peut pas montrer les dates du calendrier %s sous les numéros des jours.</translation>
    </message>
    <message>
        <source>Choose the modern page style, or save the calendar as a PDF document.</source>
        <translation>Choisissez le style de pages moderne, ou enregistrez le calendrier comme document PDF.</translation>
    </message>
</context>
</TS>
