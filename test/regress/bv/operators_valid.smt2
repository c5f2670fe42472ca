; Identities of every operator, each checked valid (its negation unsat),
; including division by zero, shifts by the width and more, and the
; overflow predicates.
; COMMAND-LINE: --incremental
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
(set-logic QF_BV)
(declare-const x (_ BitVec 8))
(declare-const y (_ BitVec 8))
(declare-const z (_ BitVec 8))
; Division and remainder by zero.
(push 1)
(assert (not (and (= (bvudiv x #x00) #xff) (= (bvurem x #x00) x))))
(check-sat)
(pop 1)
; The signed operations by zero.
(push 1)
(assert (not (and (= (bvsrem x #x00) x) (= (bvsmod x #x00) x)
                  (= (bvsdiv x #x00) (ite (bvslt x #x00) #x01 #xff)))))
(check-sat)
(pop 1)
; Quotient and remainder recombine.
(push 1)
(assert (not (= x (bvadd (bvmul (bvudiv x y) y) (bvurem x y)))))
(check-sat)
(pop 1)
(push 1)
(assert (not (= x (bvadd (bvmul (bvsdiv x y) y) (bvsrem x y)))))
(check-sat)
(pop 1)
; Shifts by the width or more.
(push 1)
(assert (bvuge y #x08))
(assert (not (and (= (bvshl x y) #x00) (= (bvlshr x y) #x00)
                  (= (bvashr x y) (ite (bvslt x #x00) #xff #x00)))))
(check-sat)
(pop 1)
; Shifts are multiplications and divisions by powers of two.
(push 1)
(assert (bvult y #x08))
(assert (not (= (bvshl x y) (bvmul x (bvshl #x01 y)))))
(check-sat)
(pop 1)
; Rotations, repetition and extensions.
(push 1)
(assert (not (and (= ((_ rotate_left 3) x) (concat ((_ extract 4 0) x) ((_ extract 7 5) x)))
                  (= ((_ rotate_right 11) x) ((_ rotate_left 5) x))
                  (= ((_ repeat 2) ((_ extract 3 0) x)) (concat ((_ extract 3 0) x) ((_ extract 3 0) x)))
                  (= ((_ zero_extend 4) ((_ extract 3 0) x)) (bvand x #x0f))
                  (= ((_ extract 7 4) ((_ sign_extend 4) ((_ extract 3 0) x)))
                     (bvneg ((_ zero_extend 3) ((_ extract 3 3) x)))))))
(check-sat)
(pop 1)
; Bitwise operators, comparisons and reductions.
(push 1)
(assert (not (and (= (bvnand x y) (bvnot (bvand x y))) (= (bvnor x y) (bvnot (bvor x y)))
                  (= (bvxnor x y) (bvnot (bvxor x y))) (= (bvsub x y) (bvadd x (bvneg y)))
                  (= (bvcomp x y) (ite (= x y) #b1 #b0))
                  (= (bvredor x) (ite (= x #x00) #b0 #b1))
                  (= (bvredand x) (ite (= x #xff) #b1 #b0))
                  (= (bvule x y) (not (bvugt x y))) (= (bvsle x y) (not (bvsgt x y)))
                  (= (bvuge x y) (bvule y x)) (= (bvsge x y) (bvsle y x)))))
(check-sat)
(pop 1)
; The overflow predicates against their definitions over wider terms.
(push 1)
(assert (not (and
  (= (bvuaddo x y) (bvugt (bvadd ((_ zero_extend 1) x) ((_ zero_extend 1) y)) #b011111111))
  (= (bvusubo x y) (bvult x y))
  (= (bvumulo x y) (bvugt (bvmul ((_ zero_extend 8) x) ((_ zero_extend 8) y)) #x00ff))
  (= (bvnego x) (= x #x80))
  (= (bvsdivo x y) (and (= x #x80) (= y #xff))))))
(check-sat)
(pop 1)
(push 1)
(assert (not (and
  (= (bvsaddo x y) (let ((s (bvadd ((_ sign_extend 1) x) ((_ sign_extend 1) y))))
                     (or (bvslt s #b110000000) (bvsgt s #b001111111))))
  (= (bvssubo x y) (let ((s (bvsub ((_ sign_extend 1) x) ((_ sign_extend 1) y))))
                     (or (bvslt s #b110000000) (bvsgt s #b001111111))))
  (= (bvsmulo x y) (let ((s (bvmul ((_ sign_extend 8) x) ((_ sign_extend 8) y))))
                     (or (bvslt s #xff80) (bvsgt s #x007f)))))))
(check-sat)
(pop 1)
; Signed modulus takes the sign of the divisor.
(push 1)
(assert (not (= (bvsmod x y)
  (let ((r (bvsrem x y)))
    (ite (or (= r #x00) (= (bvslt x #x00) (bvslt y #x00))) r (bvadd r y))))))
(check-sat)
(pop 1)
; Multiplication commutes and distributes.
(push 1)
(assert (not (and (= (bvmul x y) (bvmul y x))
                  (= (bvmul x (bvadd y z)) (bvadd (bvmul x y) (bvmul x z))))))
(check-sat)
(pop 1)
