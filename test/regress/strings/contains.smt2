; Containment is decided or simplified by constants, components, lengths
; and replacements.
; EXPECT: true
; EXPECT: false
; EXPECT: (= x "")
; EXPECT: true
; EXPECT: (or (str.contains x "a") (and (str.contains x "b") (str.contains y "a")))
; EXPECT: (= x (str.++ x y))
; EXPECT: (str.contains x y)
; EXPECT: false
; EXPECT: (or (str.contains x "ab") (str.contains y "ab"))
; EXPECT: (str.contains x "e")
; EXPECT: true
; EXPECT: false
(set-logic QF_SLIA)
(declare-const x String)
(declare-const y String)
(declare-const i Int)
(simplify (str.contains "abc" "bc"))
(simplify (str.contains "" (str.++ "a" x)))
(simplify (str.contains "" x))
(simplify (str.contains x ""))
(simplify (str.contains (str.replace x "b" y) "a"))
(simplify (str.contains x (str.++ x y)))
(simplify (str.contains (str.replace x y x) y))
(simplify (str.contains (str.from_int i) "a1"))
(simplify (str.contains (str.++ x "c" y) "ab"))
(simplify (str.contains (str.++ "ab" x "cd") "e"))
(simplify (str.contains (str.++ x "abc" y) "b"))
(simplify (str.contains (str.++ x "a") (str.++ x "aa")))
