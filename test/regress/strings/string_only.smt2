; The operators that exist on strings only: comparisons, case conversion,
; digit tests and the conversions of integers and code points.
; EXPECT: false
; EXPECT: true
; EXPECT: (= x "")
; EXPECT: "ABC1"
; EXPECT: (str.++ (str.to_lower x) "ab")
; EXPECT: (str.from_int i)
; EXPECT: ""
; EXPECT: "42"
; EXPECT: 7
; EXPECT: (- 1)
; EXPECT: 65
; EXPECT: "A"
; EXPECT: ""
; EXPECT: false
(set-logic QF_SLIA)
(declare-const x String)
(declare-const y String)
(declare-const i Int)
(simplify (str.< x x))
(simplify (str.<= "ab" "abc"))
(simplify (str.<= x ""))
(simplify (str.to_upper "aBc1"))
(simplify (str.to_lower (str.++ x "AB")))
(simplify (str.to_upper (str.from_int i)))
(simplify (str.from_int (- 5)))
(simplify (str.from_int 42))
(simplify (str.to_int "007"))
(simplify (str.to_int (str.++ x "a")))
(simplify (str.to_code "A"))
(simplify (str.from_code 65))
(simplify (str.from_code 196608))
(simplify (str.<= (str.++ "b" x) (str.++ "ac" y)))
