; Memberships and regular expressions come to normal form; constant
; memberships are decided, also in a loop too large to unfold.
; EXPECT: true
; EXPECT: (= (str.len x) 2)
; EXPECT: (str.contains x "abc")
; EXPECT: (or (= x "a") (= x "b"))
; EXPECT: (or (= x "") (= x "a") (= x "aa"))
; EXPECT: (str.in_re x ((_ re.loop 0 1000000) (str.to_re "a")))
; EXPECT: true
; EXPECT: (str.in_re x (re.* (str.to_re "a")))
; EXPECT: (re.++ (str.to_re (str.++ "a" x)) (re.* re.allchar))
; EXPECT: false
; EXPECT: true
; EXPECT: (not (= x "a"))
; EXPECT: true
; EXPECT: true
; EXPECT: re.none
; EXPECT: (re.* re.allchar)
(set-logic QF_SLIA)
(declare-const x String)
(declare-const y String)
(simplify (str.in_re "abab" (re.* (str.to_re "ab"))))
(simplify (str.in_re x (re.++ re.allchar re.allchar)))
(simplify (str.in_re x (re.++ (re.* re.allchar) (str.to_re "abc") (re.* re.allchar))))
(simplify (str.in_re x (re.union (str.to_re "a") (str.to_re "b"))))
(simplify (str.in_re x ((_ re.loop 0 2) (str.to_re "a"))))
(simplify (str.in_re x ((_ re.loop 0 1000000) (str.to_re "a"))))
(simplify (str.in_re "aaa" ((_ re.loop 0 1000000) (str.to_re "a"))))
(simplify (str.in_re x (re.* (re.union (str.to_re "") (str.to_re "a")))))
(simplify (re.++ (str.to_re "a") (str.to_re x) re.all))
(simplify (str.in_re x (re.inter (str.to_re "a") (str.to_re "b"))))
(simplify (str.in_re (str.++ "ab" x) (re.++ (str.to_re "ab") re.all)))
(simplify (str.in_re x (re.comp (str.to_re "a"))))
(simplify (str.in_re "aaaa" (re.+ (str.to_re "a"))))
(simplify (str.in_re "b" (re.diff re.all (str.to_re "a"))))
(simplify (re.range "z" "a"))
(simplify (re.union (str.to_re x) (re.comp (str.to_re x))))
