; Diophantine cuts feed later cuts; without a bound on their coefficients
; these grew to thousands of bits and the check never ended.
; COMMAND-LINE: --tlimit-per=20000
; EXPECT: sat
(set-option :produce-models true)
(set-logic QF_LIA)
(declare-fun x0 () Int)
(declare-fun x1 () Int)
(declare-fun x2 () Int)
(declare-fun x3 () Int)
(declare-fun x4 () Int)
(declare-const p0 Bool)
(assert (and (or (or (>= (+ (* 4 x0) (* 2 x1)) (ite (<= (+ (* (- 1) x0) 3) (ite (> (ite (= (ite (< (+ x0 (* (- 4) x4) (* 3 x2)) (mod (+ (* 3 x0) (* (- 2) x2) (* 4 x1)) 7)) (+ (* 4 x0) (* 2 x1) (* (- 3) x3) (- 10)) (+ (* (- 4) x2) (* (- 1) x0) x4)) (+ (* 2 x3) (* (- 3) x4) (* (- 1) x1) (- 3))) (+ (* 2 x0) (* 3 x2) 6) (+ x0 (- 4))) (+ (* 0 x1) (* (- 3) x4) (- 3))) (* 3 x3) (+ (* 4 x2) (* (- 3) x1) (- 3)))) (+ (* (- 4) x1) (* (- 4) x0) (* 4 x2)) (+ x4 (* 3 x0)))) (< (div (+ (* 3 x0) 10) 3) (+ (* (- 2) x0) 9))) (or (distinct (+ (* 0 x2) (* 2 x1) (* 0 x0) (- 4)) (+ (* 3 x3) (* 3 x4))) (distinct (ite (<= (ite (distinct (mod (* (- 3) x2) 2) (ite (= (+ (* (- 1) x2) (* 4 x3) (* 4 x0) (- 9)) (* 0 x4)) (+ (* (- 1) x0) (* 3 x4) 6) (+ (* 2 x3) (* 4 x2) (- 7)))) (+ (* 4 x0) (* (- 2) x1) (- 4)) (+ (* (- 2) x0) (* 0 x3) (* (- 3) x2) 9)) (ite (= (+ (* 4 x1) 6) (* 2 x2)) (+ (* (- 3) x1) (* (- 4) x2) 7) (+ (* 3 x3) (* (- 1) x0) (* (- 4) x2)))) (+ (* 3 x3) (* 2 x4) 3) (+ (* 0 x0) 8)) (+ (* 3 x3) x2 (* 4 x0))))) (or (or (= (+ x3 (* (- 1) x2)) (* (- 3) x3)) (< (+ x4 (* 0 x3) (* 3 x1) (- 9)) (div (+ (* (- 2) x2) (* (- 2) x4) 3) 3)) p0) (<= (+ (* (- 1) x0) (* 3 x3) (- 9)) (+ (* 4 x1) (* 4 x0) (* (- 1) x3))))))
(assert (or (or (>= (* 3 x3) (div (+ (* (- 2) x0) (* 4 x1) (* 0 x3) (- 3)) (- 3))) (= (div (+ (* (- 3) x1) (* 4 x0) (* 4 x2) (- 10)) 5) (+ x3 (* (- 3) x0) (* 4 x1)))) (not (<= (+ (* 0 x1) (* 3 x3)) (+ (* (- 3) x4) (* (- 2) x1) (* (- 1) x2))))))
(assert (> (* (- 1) x3) (+ (* 4 x2) (* (- 2) x0) (* 0 x1))))
(assert (<= (+ (* (- 1) x0) (* 4 x2) (* (- 1) x1) (- 4)) (+ (* 0 x1) (* 4 x4) (* 2 x3))))
(assert p0)
(check-sat)
