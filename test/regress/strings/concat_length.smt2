; Concatenations, lengths and equalities of strings and sequences come to
; normal form; a check-sat with string terms is still refused.
; EXPECT: 3
; EXPECT: (+ 1 (seq.len s))
; EXPECT: (str.++ x "ab" y)
; EXPECT: true
; EXPECT: false
; EXPECT: (= x y)
; EXPECT: (+ 2 (str.len x) (str.len y))
; EXPECT: y
; EXPECT: ""
; EXPECT: (seq.++ (seq.++ (seq.unit 1) (seq.unit 2)) s)
; EXPECT-ERROR
(set-logic QF_SLIA)
(declare-const x String)
(declare-const y String)
(declare-const s (Seq Int))
(simplify (str.len "abc"))
(simplify (seq.len (seq.++ s (seq.unit 3))))
(simplify (str.++ x "a" (str.++ "b" y) ""))
(simplify (= (str.++ "a" "b") "ab"))
(simplify (= "a" "b"))
(simplify (= y x))
(simplify (str.len (str.++ x "ab" y)))
(simplify (str.++ "" y))
(simplify (str.++ "" ""))
(simplify (seq.++ (seq.unit 1) (seq.unit 2) s))
(assert (= (str.len x) 3))
(check-sat)
