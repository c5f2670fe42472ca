; EXPECT: (not (>= x 6))
; EXPECT: (>= x 6)
; EXPECT: (not (>= x 5))
; EXPECT: (>= x 3)
; EXPECT: false
; EXPECT: true
; EXPECT: (= x (+ 3 (* (- 2) y)))
; EXPECT: (+ 1 (* 3 x))
; EXPECT: (+ (* x x) (* 2 (* x y)) (* y y))
; EXPECT: 0
; Relations and sums in their normal forms.
(set-logic QF_NIA)
(declare-const x Int)
(declare-const y Int)
(simplify (<= x 5))
(simplify (> x 5))
(simplify (< x 5))
(simplify (>= (* 3 x) 7))
(simplify (= (* 2 x) 3))
(simplify (= (+ x y) (+ y x)))
(simplify (= (+ (* 2 x) (* 4 y)) 6))
(simplify (+ x (* 2 x) 1))
(simplify (* (+ x y) (+ x y)))
(simplify (- x x))
