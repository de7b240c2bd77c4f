-- World-map chapters. unlockstar: stars needed in the previous chapter (of its 75) to open this one.
CREATE TABLE chapterconfig (
  chapter    INTEGER PRIMARY KEY,
  name       TEXT NOT NULL,
  unlockstar INTEGER NOT NULL
);
INSERT INTO chapterconfig (chapter, name, unlockstar) VALUES
  (1, 'Green Meadow', 0),
  (2, 'Autumn Woods', 40),
  (3, 'Snowfield', 45),
  (4, 'Dragon Peak', 50);
