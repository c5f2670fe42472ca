; Streams of periods 1, 2 and 3 that are all the same stream, and one that
; is not.
; COMMAND-LINE: --check-models
; EXPECT: sat
; EXPECT: ((x (scons true cbv_Stream_0)) (y1 (scons true cbv_Stream_0)) (z2 (scons true cbv_Stream_0)) (w (scons true (scons false cbv_Stream_1))))
; EXPECT: unsat
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_DT)
(set-option :produce-models true)
(declare-codatatypes ((Stream 0)) (((scons (shd Bool) (stl Stream)))))
(declare-const x Stream)
(declare-const y1 Stream)
(declare-const y2 Stream)
(declare-const z1 Stream)
(declare-const z2 Stream)
(declare-const z3 Stream)
(declare-const w Stream)
(assert (= x (scons true x)))
(assert (= y1 (scons true y2)))
(assert (= y2 (scons true y1)))
(assert (= z1 (scons true z2)))
(assert (= z2 (scons true z3)))
(assert (= z3 (scons true z1)))
(assert (= w (scons true (scons false w))))
(check-sat)
(get-value (x y1 z2 w))
(push 1)
(assert (not (= x z2)))
(check-sat)
(pop 1)
(push 1)
(assert (not (= x w)))
(check-sat)
(pop 1)
(assert (= (stl w) w))
(check-sat)
