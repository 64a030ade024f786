<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="he">
<context>
    <name>CommandLine</name>
    <message>
        <source>usage: versewell [/today] [--book FILE]
       versewell --render LESSON [options] -o FILE.png | --layout LESSON [options]
       versewell --search WORD [--from LESSON[:TOPLINE]] [--again N] [options]
       versewell --week [YYYY-MM-DD] [--days N] [--israel|--abroad]
       versewell --export LESSON (--rtf|--text) [--base B] [--reverse] [--append-to FILE]
                 [--book FILE] -o FILE
       versewell --help | --version
  --book FILE   read the book from a compiled bundle instead of the embedded one
</source>
        <translation>שימוש: versewell [/today] [--book FILE]
       versewell --render LESSON [options] -o FILE.png | --layout LESSON [options]
       versewell --search WORD [--from LESSON[:TOPLINE]] [--again N] [options]
       versewell --week [YYYY-MM-DD] [--days N] [--israel|--abroad]
       versewell --export LESSON (--rtf|--text) [--base B] [--reverse] [--append-to FILE]
                 [--book FILE] -o FILE
       versewell --help | --version
  --book FILE   קריאת הספר מצרור מהודר במקום הספר המובנה
</translation>
    </message>
    <message>
        <source>an unexpected failure</source>
        <translation>תקלה בלתי צפויה</translation>
    </message>
    <message>
        <source>--book needs a file</source>
        <translation>האפשרות --book דורשת קובץ</translation>
    </message>
    <message>
        <source>--book given twice</source>
        <translation>האפשרות --book ניתנה פעמיים</translation>
    </message>
    <message>
        <source>unknown argument &apos;%1&apos;</source>
        <translation>ארגומנט לא מוכר &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1; not starting a second one</source>
        <translation>%1; קורא שני לא ייפתח</translation>
    </message>
    <message>
        <source>%1; running without the one-reader check</source>
        <translation>%1; פועל בלי הבדיקה שרק קורא אחד פתוח</translation>
    </message>
    <message>
        <source>no display to open the reading window on; --render writes a page to a PNG instead</source>
        <translation>אין תצוגה שאפשר לפתוח בה את חלון הקריאה; האפשרות --render כותבת במקום זאת עמוד לקובץ PNG</translation>
    </message>
    <message>
        <source>the book has no lesson %1 (load error %2)</source>
        <translation>אין בספר מאמר %1 (שגיאת טעינה %2)</translation>
    </message>
    <message>
        <source>lesson must be a number from 1 to %1, not &apos;%2&apos;</source>
        <translation>המאמר צריך להיות מספר מ־1 עד %1, לא &apos;%2&apos;</translation>
    </message>
    <message>
        <source>usage: versewell --export LESSON (--rtf|--text) [--base 97|224|1488] [--reverse]
                 [--append-to FILE] [--book FILE] -o FILE
</source>
        <translation>שימוש: versewell --export LESSON (--rtf|--text) [--base 97|224|1488] [--reverse]
                 [--append-to FILE] [--book FILE] -o FILE
</translation>
    </message>
    <message>
        <source>is a folder</source>
        <translation>זו תיקייה</translation>
    </message>
    <message>
        <source>%1 needs %2</source>
        <translation>%1 דורשת %2</translation>
    </message>
    <message>
        <source>--rtf and --text: one of the two</source>
        <translation>יש לבחור אחת מהשתיים: --rtf או --text</translation>
    </message>
    <message>
        <source>97, 224 or 1488</source>
        <translation>97, 224 או 1488</translation>
    </message>
    <message>
        <source>a file</source>
        <translation>קובץ</translation>
    </message>
    <message>
        <source>which lesson?</source>
        <translation>איזה מאמר?</translation>
    </message>
    <message>
        <source>--export needs --rtf or --text</source>
        <translation>האפשרות --export דורשת --rtf או --text</translation>
    </message>
    <message>
        <source>--export needs -o FILE</source>
        <translation>האפשרות --export דורשת -o FILE</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>לא ניתן לקרוא את %1: %2</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>אין די זיכרון</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>לא ניתן לכתוב את %1: %2</translation>
    </message>
    <message>
        <source>usage: versewell --search WORD [--from LESSON[:TOPLINE]] [--again N]
                 [--backward | --all] [--exact]
                 [--width W --height H --font FACE --size S --base 97|224|1488] [--book FILE]
</source>
        <translation>שימוש: versewell --search WORD [--from LESSON[:TOPLINE]] [--again N]
                 [--backward | --all] [--exact]
                 [--width W --height H --font FACE --size S --base 97|224|1488] [--book FILE]
</translation>
    </message>
    <message>
        <source>the word must be 1 to 33 Hebrew letters, spaces, &apos;?&apos; and &apos;*&apos; (points are dropped)</source>
        <translation>המילה צריכה להיות בת 1 עד 33 אותיות עבריות, רווחים, &apos;?&apos; ו־&apos;*&apos; (הניקוד מושמט)</translation>
    </message>
    <message>
        <source>lesson %1 cannot be shown</source>
        <translation>לא ניתן להציג את מאמר %1</translation>
    </message>
    <message>
        <source>--from needs a lesson from 1 to %1, or LESSON:TOPLINE</source>
        <translation>האפשרות --from דורשת מאמר מ־1 עד %1, או LESSON:TOPLINE</translation>
    </message>
    <message>
        <source>--again needs a count from 1 to 100000</source>
        <translation>האפשרות --again דורשת מספר פעמים מ־1 עד 100000</translation>
    </message>
    <message>
        <source>what to search for?</source>
        <translation>מה לחפש?</translation>
    </message>
    <message>
        <source>--all lists the whole book: it takes no --from, --again or --backward</source>
        <translation>האפשרות --all מונה את הספר כולו: אין לצרף אליה --from, --again או --backward</translation>
    </message>
    <message>
        <source>%1; starting with the defaults</source>
        <translation>%1; מתחיל בהגדרות ברירת המחדל</translation>
    </message>
    <message>
        <source>usage: versewell --render LESSON [options] -o FILE.png
       versewell --layout LESSON [options]
options: --top N  --width W --height H  --font FACE  --size S  --base 97|224|1488
         --reverse  --highlight START:END  --banner  --book FILE
         --colours light|dark|sepia (--render only)
</source>
        <translation>שימוש: versewell --render LESSON [options] -o FILE.png
       versewell --layout LESSON [options]
אפשרויות: --top N  --width W --height H  --font FACE  --size S  --base 97|224|1488
           --reverse  --highlight START:END  --banner  --book FILE
           --colours light|dark|sepia (עם --render בלבד)
</translation>
    </message>
    <message>
        <source>a position from 0 to 65535</source>
        <translation>מיקום מ־0 עד 65535</translation>
    </message>
    <message>
        <source>a width from 1 to 10000</source>
        <translation>רוחב מ־1 עד 10000</translation>
    </message>
    <message>
        <source>a height from 1 to 10000</source>
        <translation>גובה מ־1 עד 10000</translation>
    </message>
    <message>
        <source>a font family name</source>
        <translation>שם של משפחת גופנים</translation>
    </message>
    <message>
        <source>a family name of at most 31 characters</source>
        <translation>שם משפחה של 31 תווים לכל היותר</translation>
    </message>
    <message>
        <source>a size from 1 to 500</source>
        <translation>גודל מ־1 עד 500</translation>
    </message>
    <message>
        <source>START:END, offsets with START &lt;= END</source>
        <translation>START:END, היסטים שבהם START &lt;= END</translation>
    </message>
    <message>
        <source>no mode</source>
        <translation>לא צוין מצב</translation>
    </message>
    <message>
        <source>-o needs a file</source>
        <translation>האפשרות -o דורשת קובץ</translation>
    </message>
    <message>
        <source>--colours needs light, dark or sepia</source>
        <translation>האפשרות --colours דורשת light, dark או sepia</translation>
    </message>
    <message>
        <source>--render needs -o FILE.png</source>
        <translation>האפשרות --render דורשת -o FILE.png</translation>
    </message>
    <message>
        <source>no installed font has Hebrew letters</source>
        <translation>אין גופן מותקן שיש בו אותיות עבריות</translation>
    </message>
    <message>
        <source>font family not installed</source>
        <translation>משפחת הגופנים אינה מותקנת</translation>
    </message>
    <message>
        <source>cannot make a %1 x %2 image</source>
        <translation>לא ניתן ליצור תמונה בגודל %1 x %2</translation>
    </message>
    <message>
        <source>lesson %1 is malformed</source>
        <translation>מאמר %1 פגום</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>לא ניתן לכתוב את %1</translation>
    </message>
    <message>
        <source>usage: versewell --week [YYYY-MM-DD] [--days N] [--israel|--abroad]
</source>
        <translation>שימוש: versewell --week [YYYY-MM-DD] [--days N] [--israel|--abroad]
</translation>
    </message>
    <message>
        <source>--days needs a number</source>
        <translation>האפשרות --days דורשת מספר</translation>
    </message>
    <message>
        <source>--days: not a number of days: &apos;%1&apos;</source>
        <translation>האפשרות --days: זה אינו מספר ימים: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--israel and --abroad exclude each other</source>
        <translation>האפשרויות --israel ו־--abroad סותרות זו את זו</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>אפשרות לא מוכרת &apos;%1&apos;</translation>
    </message>
    <message>
        <source>more than one date: &apos;%1&apos;</source>
        <translation>יותר מתאריך אחד: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>not a date (YYYY-MM-DD, 0002 to 9999): &apos;%1&apos;</source>
        <translation>זה אינו תאריך (YYYY-MM-DD, משנת 0002 עד 9999): &apos;%1&apos;</translation>
    </message>
    <message>
        <source>the days run past 9999-12-31</source>
        <translation>הימים חורגים מעבר ל־9999-12-31</translation>
    </message>
    <message>
        <source>the settings folder cannot be made</source>
        <translation>לא ניתן ליצור את תיקיית ההגדרות</translation>
    </message>
    <message>
        <source>the settings were not saved (%1); the last saved ones stay</source>
        <translation>ההגדרות לא נשמרו (%1); נשארות ההגדרות שנשמרו לאחרונה</translation>
    </message>
    <message>
        <source>not a book bundle (bad magic)</source>
        <translation>אינו צרור ספר (חתימה שגויה)</translation>
    </message>
    <message>
        <source>book bundle: entry table runs past the end of the file</source>
        <translation>צרור הספר: טבלת הרשומות חורגת מסוף הקובץ</translation>
    </message>
    <message>
        <source>book bundle: resource id %1 is above 65535</source>
        <translation>צרור הספר: מזהה המשאב %1 גדול מ־65535</translation>
    </message>
    <message>
        <source>book bundle: resource %1 appears twice</source>
        <translation>צרור הספר: המשאב %1 מופיע פעמיים</translation>
    </message>
    <message>
        <source>book bundle: resource %1 runs past the end of the file</source>
        <translation>צרור הספר: המשאב %1 חורג מסוף הקובץ</translation>
    </message>
    <message>
        <source>book bundle: %1 stray bytes after the resources</source>
        <translation>צרור הספר: %1 בתים עודפים אחרי המשאבים</translation>
    </message>
    <message>
        <source>is larger than %1 MB</source>
        <translation>גדול מ־%1 מ״ב</translation>
    </message>
    <message>
        <source>the settings file is a link to nothing</source>
        <translation>קובץ ההגדרות הוא קישור שאינו מוביל לשום מקום</translation>
    </message>
    <message>
        <source>the settings file is not a regular file</source>
        <translation>קובץ ההגדרות אינו קובץ רגיל</translation>
    </message>
    <message>
        <source>the settings folder: %1</source>
        <translation>תיקיית ההגדרות: %1</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>לא ניתן לכתוב את הקובץ</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>לא ניתן לקרוא את הקובץ</translation>
    </message>
    <message>
        <source>the runtime folder %1 cannot be made (%2)</source>
        <translation>לא ניתן ליצור את תיקיית הריצה %1 (%2)</translation>
    </message>
    <message>
        <source>the runtime folder %1 is not a folder</source>
        <translation>תיקיית הריצה %1 אינה תיקייה</translation>
    </message>
    <message>
        <source>the runtime folder %1 belongs to another user (uid %2)</source>
        <translation>תיקיית הריצה %1 שייכת למשתמש אחר (uid %2)</translation>
    </message>
    <message>
        <source>the runtime folder %1 is open to other users</source>
        <translation>תיקיית הריצה %1 פתוחה למשתמשים אחרים</translation>
    </message>
    <message>
        <source>another reader is running but did not answer</source>
        <translation>קורא אחר פועל אך לא ענה</translation>
    </message>
    <message>
        <source>another reader holds the lock but does not listen</source>
        <translation>קורא אחר מחזיק את הנעילה אך אינו מאזין</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Version %1</source>
        <translation>גרסה %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>Talks on Exodus, by Quillmere</source>
        <translation>שיחות על ספר שמות, מאת Quillmere</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>חיפוש</translation>
    </message>
    <message>
        <source>Exact letters</source>
        <translation>אותיות מדויקות</translation>
    </message>
    <message>
        <source>Find &amp;All</source>
        <translation>מצא את ה&amp;כול</translation>
    </message>
    <message>
        <source>Versewell</source>
        <translation>ורסוול</translation>
    </message>
    <message>
        <source>Choose Section</source>
        <translation>בחירת פרק</translation>
    </message>
    <message>
        <source>Choose Font</source>
        <translation>בחירת גופן</translation>
    </message>
    <message>
        <source>Find All</source>
        <translation>כל המופעים</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>רווח</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>גופן</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>גודל</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>תצוגה מקדימה</translation>
    </message>
    <message>
        <source>Letter base 97</source>
        <translation>בסיס אותיות 97</translation>
    </message>
    <message>
        <source>Letter base 224</source>
        <translation>בסיס אותיות 224</translation>
    </message>
    <message>
        <source>Letter base 5D0</source>
        <translation>בסיס אותיות 5D0</translation>
    </message>
    <message>
        <source>Hebrew keyboard</source>
        <translation>מקלדת עברית</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>מופעים</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>Close</source>
        <translation>סגירה</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;אודות</translation>
    </message>
    <message>
        <source>Check For &amp;Updates</source>
        <translation>בדיקת &amp;עדכונים</translation>
    </message>
    <message>
        <source>F&amp;ont<byte value="x8"/>Ctrl+F</source>
        <translation>&amp;גופן<byte value="x8"/>Ctrl+F</translation>
    </message>
    <message>
        <source>Re&amp;verse</source>
        <translation>&amp;היפוך</translation>
    </message>
    <message>
        <source>&amp;This Week<byte value="x8"/>Ctrl+Home</source>
        <translation>ה&amp;שבוע<byte value="x8"/>Ctrl+Home</translation>
    </message>
    <message>
        <source>&amp;Index<byte value="x8"/>Ctrl+D</source>
        <translation>&amp;מפתח<byte value="x8"/>Ctrl+D</translation>
    </message>
    <message>
        <source>&amp;Bookmark</source>
        <translation>&amp;סימנייה</translation>
    </message>
    <message>
        <source>&amp;Previous Article</source>
        <translation>המאמר ה&amp;קודם</translation>
    </message>
    <message>
        <source>&amp;Next Article</source>
        <translation>המאמר ה&amp;בא</translation>
    </message>
    <message>
        <source>Bac&amp;k<byte value="x8"/>Alt+Left</source>
        <translation>ח&amp;זרה<byte value="x8"/>Alt+Left</translation>
    </message>
    <message>
        <source>&amp;Forward<byte value="x8"/>Alt+Right</source>
        <translation>ק&amp;דימה<byte value="x8"/>Alt+Right</translation>
    </message>
    <message>
        <source>&amp;Search<byte value="x8"/>Alt+F3</source>
        <translation>&amp;חיפוש<byte value="x8"/>Alt+F3</translation>
    </message>
    <message>
        <source>Search A&amp;gain<byte value="x8"/>F3</source>
        <translation>חיפוש &amp;נוסף<byte value="x8"/>F3</translation>
    </message>
    <message>
        <source>Searc&amp;h Back<byte value="x8"/>Shift+F3</source>
        <translation>חיפוש &amp;לאחור<byte value="x8"/>Shift+F3</translation>
    </message>
    <message>
        <source>&amp;Copy<byte value="x8"/>Ctrl+C</source>
        <translation>הע&amp;תקה<byte value="x8"/>Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Append to ClipBoard<byte value="x8"/>Ctrl+E</source>
        <translation>ה&amp;וספה ללוח הגזירים<byte value="x8"/>Ctrl+E</translation>
    </message>
    <message>
        <source>E&amp;xit<byte value="x8"/>Ctrl+Q</source>
        <translation>י&amp;ציאה<byte value="x8"/>Ctrl+Q</translation>
    </message>
    <message>
        <source>Follow the &amp;Desktop</source>
        <translation>לפי &amp;שולחן העבודה</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;בהיר</translation>
    </message>
    <message>
        <source>Dar&amp;k</source>
        <translation>&amp;כהה</translation>
    </message>
    <message>
        <source>&amp;Sepia</source>
        <translation>&amp;ספיה</translation>
    </message>
    <message>
        <source>Zoom &amp;In<byte value="x8"/>Ctrl+=; Ctrl++</source>
        <translation>ה&amp;גדלה<byte value="x8"/>Ctrl+=; Ctrl++</translation>
    </message>
    <message>
        <source>Zoom &amp;Out<byte value="x8"/>Ctrl+-</source>
        <translation>ה&amp;קטנה<byte value="x8"/>Ctrl+-</translation>
    </message>
    <message>
        <source>&amp;Chosen Size<byte value="x8"/>Ctrl+0</source>
        <translation>הגודל ה&amp;נבחר<byte value="x8"/>Ctrl+0</translation>
    </message>
    <message>
        <source>Status &amp;Line</source>
        <translation>שורת &amp;מצב</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;תצוגה</translation>
    </message>
    <message>
        <source>&amp;Go</source>
        <translation>&amp;עבור</translation>
    </message>
    <message>
        <source>Previous Article</source>
        <translation>המאמר הקודם</translation>
    </message>
    <message>
        <source>This Week</source>
        <translation>מאמר השבוע</translation>
    </message>
    <message>
        <source>Next Article</source>
        <translation>המאמר הבא</translation>
    </message>
    <message>
        <source>Choose Font</source>
        <translation>בחירת גופן</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>חיפוש</translation>
    </message>
    <message>
        <source>Search Again</source>
        <translation>חיפוש נוסף</translation>
    </message>
    <message>
        <source>Choose Article</source>
        <translation>בחירת מאמר</translation>
    </message>
    <message>
        <source>Se&amp;lect All<byte value="x8"/>Ctrl+A</source>
        <translation>ס&amp;ימון הכול<byte value="x8"/>Ctrl+A</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Resource not found</source>
        <translation>המשאב לא נמצא</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>שגיאה</translation>
    </message>
    <message>
        <source>UnCompress() buffer error!</source>
        <translation>שגיאת חוצץ ב־UnCompress()!</translation>
    </message>
    <message>
        <source>Remove Bookmark?

Cancel - Don&apos;t ask again</source>
        <translation>להסיר את הסימנייה?

ביטול – לא לשאול שוב</translation>
    </message>
    <message>
        <source>Bookmark</source>
        <translation>סימנייה</translation>
    </message>
    <message>
        <source>Not Found!</source>
        <translation>לא נמצא!</translation>
    </message>
    <message>
        <source>Versewell</source>
        <translation>ורסוול</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;כן</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;לא</translation>
    </message>
    <message>
        <source>There is not enough memory, aborting</source>
        <translation>אין די זיכרון, התוכנית נעצרת</translation>
    </message>
</context>
</TS>
