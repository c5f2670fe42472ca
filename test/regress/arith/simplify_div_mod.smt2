; EXPECT: (- 4)
; EXPECT: 1
; EXPECT: (- 3)
; EXPECT: 1
; EXPECT: 4
; EXPECT: 1
; EXPECT: (div x 0)
; EXPECT: (mod_total x 3)
; EXPECT: 0
; EXPECT: 3
; EXPECT: (- 4)
; EXPECT: false
; EXPECT: true
; EXPECT: 3
; Euclidean division and modulus on constants: the remainder is never
; negative; the integer conversions fold.
(set-logic QF_NIRA)
(declare-const x Int)
(simplify (div (- 7) 2))
(simplify (mod (- 7) 2))
(simplify (div 7 (- 2)))
(simplify (mod 7 (- 2)))
(simplify (div (- 7) (- 2)))
(simplify (mod (- 7) (- 2)))
(simplify (div x 0))
(simplify (mod (mod x 3) 3))
(simplify (div (mod x 3) 3))
(simplify (to_int 3.5))
(simplify (to_int (- 3.5)))
(simplify (is_int 3.5))
(simplify (is_int 3.0))
(simplify (abs (- 3)))
